CB|news|yes|Send me news|1
RG|size|L|Large|0
DE|name|Your name:|20|0
LB|color|Colour:|1|0|0|blue|red|
TA|note|Comments:|40|5
PT|1|0|0|0|3|Welcome
HD|subject|Order
