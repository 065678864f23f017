#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

// Runs `then` once from the event loop, right after `widget` is first painted, so that
// work the first paint does not need waits until the window is on screen. Should no paint
// come within `latest` (a window the desktop keeps hidden), it runs then all the same.
void AfterFirstPaint(QWidget& widget, std::function<void()> then,
                     std::chrono::milliseconds latest = std::chrono::seconds(2));
