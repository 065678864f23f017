/*
 * Builds the contents of six palette tabs (lists, tables, images, links, forms and templates) as a
 * single horizontal row of controls per tab. Every control goes through AddControl, which names
 * it, uses its hint as tool tip, status tip and accessible name, and appends it to the tab's row.
 * Insert buttons build HTML through PaletteHtml and insert it with TagInsertion. Launcher buttons
 * trigger a named command from the CommandTable and follow that command's enabled state. The
 * images tab shares the window's image list box and picks its folder from the type list and the
 * Shared toggle, with thumbnails read on the thread pool.
 */
#include "tags/insert_palette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QSpinBox>
#include <QThreadPool>
#include <QToolButton>
#include <memory>

#include "core/app_settings.h"
#include "core/palette_html.h"
#include "platform/atomic_file.h"
#include "platform/command_table.h"
#include "platform/drop_down_combo_box.h"
#include "platform/editor_surface.h"
#include "platform/html_viewer.h"
#include "platform/image_size.h"
#include "platform/prompts.h"
#include "platform/three_way_splitter.h"
#include "platform/wait_cursor.h"
#include "platform/watch.h"
#include "tags/edited_pages.h"
#include "tags/tag_insertion.h"
#include "tags/tag_palette.h"

namespace {
// This one size is used both for the label's fixed size and for the thumbnail read, so the image
// always fits the label.
constexpr QSize kThumbnailBox(48, 48);
}  // namespace

// Each extension becomes one wildcard, e.g. {"gif", "jpg"} gives "*.gif" and "*.jpg". Only
// readable files are listed, sorted by name.
QStringList ListImageFiles(const QString& folder, const QStringList& extensions) {
  QStringList filters;
  for (const QString& extension : extensions) filters << QStringLiteral("*.") + extension;
  // Without QDir::CaseSensitive the filters match "LOGO.GIF" as well as "logo.gif".
  return QDir(folder).entryList(filters, QDir::Files | QDir::Readable, QDir::Name);
}

// Lists subfolders sorted by name, leaving out "." and "..".
QStringList ListSubfolders(const QString& folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

namespace {
// A folder's path ending in "/", whatever the stored text ends with.
QString FolderPath(const QString& folder) {
  // Empty text stays empty so callers can still test isEmpty. For example, "img" becomes "img/"
  // and "img/" is unchanged.
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

QHBoxLayout* Row(QWidget* tab) {
  // Reuses the row made by an earlier call, so every control of a tab lands in the same layout.
  if (auto* row = qobject_cast<QHBoxLayout*>(tab->layout())) return row;
  auto* row = new QHBoxLayout(tab);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(3);
  return row;
}

void Fill(QComboBox* list, const QStringList& items) {
  list->clear();
  list->addItems(items);
  // Leaves no item chosen, so the box does not pick its first item by itself after refilling.
  list->setCurrentIndex(-1);
}
}  // namespace

InsertPalette::InsertPalette(TagInsertion& tags, CommandTable& commands, Prompts& ask,
                             const AppSettings& settings, const QString& programDir,
                             EditedPages& pages, EditorSurface& page, const WindowWidgets& widgets,
                             QWidget& window)
    : QObject(&window),
      Tags(tags),
      Commands(commands),
      Ask(ask),
      Settings(settings),
      ProgramDir(programDir),
      Pages(pages),
      Page(page),
      Widgets(widgets) {}

void InsertPalette::Build(QWidget* listsTab, QWidget* tablesTab, QWidget* imagesTab,
                          QWidget* linksTab, QWidget* formsTab, QWidget* templatesTab) {
  BuildListsTab(listsTab);
  BuildTablesTab(tablesTab);
  BuildImagesTab(imagesTab);
  BuildLinksTab(linksTab);
  BuildFormsTab(formsTab);
  BuildTemplatesTab(templatesTab);
  // The stretch is added after all builders ran, so each row's controls pack to the left.
  for (QWidget* tab : {listsTab, tablesTab, imagesTab, linksTab, formsTab, templatesTab})
    Row(tab)->addStretch(1);
}

QToolButton* InsertPalette::AddButton(QWidget* tab, const QString& name, const QString& label,
                                      const QString& hint, const std::function<void()>& click) {
  auto* button = new QToolButton(tab);
  button->setText(label);
  AddControl(tab, button, name, hint);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  // An empty click function gets no connection; AddLauncher relies on this and connects its own
  // handler.
  if (click) connect(button, &QToolButton::clicked, this, [click] { click(); });
  return button;
}

void InsertPalette::AddLauncher(QWidget* tab, const QString& label, const QString& hint,
                                const QString& command) {
  QToolButton* button = AddButton(tab, QString(), label, hint, {});
  // The command is looked up again on each click; if the command is absent, the click does
  // nothing.
  connect(button, &QToolButton::clicked, this, [this, command] {
    if (QAction* action = Commands.Command(command)) action->trigger();
  });
  // When the command exists at build time, the button copies its enabled state and follows every
  // later change.
  if (QAction* action = Commands.Command(command)) {
    button->setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
  }
}

void InsertPalette::AddControl(QWidget* tab, QWidget* control, const QString& name,
                               const QString& hint) {
  if (!name.isEmpty()) control->setObjectName(name);
  control->setToolTip(hint);
  control->setStatusTip(hint);
  // The one hint serves three roles: tool tip, status-bar text and screen-reader name.
  control->setAccessibleName(hint);
  Row(tab)->addWidget(control);
}

// ---------------------------------------------------------------- lists and tables

void InsertPalette::BuildListsTab(QWidget* tab) {
  ListType = new QComboBox(tab);
  ListType->addItems({QStringLiteral("Ordered"), QStringLiteral("Unordered")});
  // Starts with no type chosen, so the style boxes and StartAt stay hidden until the user picks
  // one.
  ListType->setCurrentIndex(-1);
  AddControl(tab, ListType, QStringLiteral("ListType"), QStringLiteral("Type of list"));
  connect(ListType, &QComboBox::currentIndexChanged, this, [this] { ListTypeClick(); });
  OLTypes = new QComboBox(tab);
  OLTypes->addItems({QStringLiteral("Default"), QStringLiteral("A (Upper)"),
                     QStringLiteral("a (Lower)"), QStringLiteral("I (lg Roman)"),
                     QStringLiteral("i (sm Roman)")});
  AddControl(tab, OLTypes, QStringLiteral("OLTypes"), QStringLiteral("Style of ordered list"));
  ULTypes = new QComboBox(tab);
  ULTypes->addItems({QStringLiteral("Default"), QStringLiteral("disc"), QStringLiteral("circle"),
                     QStringLiteral("square")});
  AddControl(tab, ULTypes, QStringLiteral("ULTypes"), QStringLiteral("Style of unordered list"));
  ListCount = new QSpinBox(tab);
  // A list has from 1 to 1600 items.
  ListCount->setRange(1, 1600);
  AddControl(tab, ListCount, QStringLiteral("ListCount"),
             QStringLiteral("Number of items to appear in the list"));
  StartAt = new QSpinBox(tab);
  // Any int is allowed as the start, with 1 as the default.
  StartAt->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  StartAt->setValue(1);
  AddControl(tab, StartAt, QStringLiteral("StartAt"),
             QStringLiteral("Number/Letter to start with"));
  // These are hidden until ListTypeClick shows the ones that fit the chosen type.
  OLTypes->hide();
  ULTypes->hide();
  StartAt->hide();
  AddButton(tab, QStringLiteral("AddListSB"), QStringLiteral("Add"),
            QStringLiteral("Insert defined list"), [this] { AddListSBClick(); });
  AddLauncher(tab, QStringLiteral("List..."), QStringLiteral("Open List page in Effects Notebook"),
              QStringLiteral("ListType1"));
}

void InsertPalette::ListTypeClick() {
  const bool ordered = ListType->currentText() == QLatin1String("Ordered");
  const bool unordered = ListType->currentText() == QLatin1String("Unordered");
  // With no type chosen the text is empty, and the current visibility is kept.
  if (!ordered && !unordered) return;
  OLTypes->setVisible(ordered);
  StartAt->setVisible(ordered);
  ULTypes->setVisible(unordered);
}

// With no type chosen, Kind and Style keep ListOptions' own defaults.
void InsertPalette::AddListSBClick() {
  PaletteHtml::ListOptions options;
  if (ListType->currentText() == QLatin1String("Ordered")) {
    options.Kind = PaletteHtml::ListKind::Ordered;
    options.Style = OLTypes->currentText();
  } else if (ListType->currentText() == QLatin1String("Unordered")) {
    options.Kind = PaletteHtml::ListKind::Unordered;
    options.Style = ULTypes->currentText();
  }
  // Count and StartAt are copied for every type, including unordered lists.
  options.Count = ListCount->value();
  options.StartAt = StartAt->value();
  Tags.InsertLines(PaletteHtml::QuickList(options), Page);
}

void InsertPalette::BuildTablesTab(QWidget* tab) {
  Cols = new QSpinBox(tab);
  // Columns range from 1 to 30, and rows (below) from 1 to 1000.
  Cols->setRange(1, 30);
  AddControl(tab, Cols, QStringLiteral("Cols"), QStringLiteral("Number of columns to add"));
  Rows = new QSpinBox(tab);
  Rows->setRange(1, 1000);
  AddControl(tab, Rows, QStringLiteral("Rows"), QStringLiteral("Number of rows to add"));
  Border = new QCheckBox(QStringLiteral("Border"), tab);
  Border->setChecked(true);
  AddControl(tab, Border, QStringLiteral("Border"), QStringLiteral("Display border?"));
  TableWidth = new QSpinBox(tab);
  TableWidth->setRange(0, std::numeric_limits<int>::max());
  AddControl(tab, TableWidth, QStringLiteral("TableWidth"),
             QStringLiteral("Percentage of width of page to size table"));
  AddButton(tab, QStringLiteral("QuickTableBtn"), QStringLiteral("Table"),
            QStringLiteral("Insert TABLE tag with defined table at right"),
            [this] { QuickTableClick(); });
  AddLauncher(tab, QStringLiteral("Wizard"), QStringLiteral("Table Zoda Ruv"),
              QStringLiteral("TableZodaRuv1"));
  AddLauncher(tab, QStringLiteral("Cell"), QStringLiteral("Change table cell attributes"),
              QStringLiteral("TableCellAttributes1"));
}

void InsertPalette::QuickTableClick() {
  const PaletteHtml::TableOptions options{Cols->value(), Rows->value(), Border->isChecked(),
                                          TableWidth->value()};
  // The callback receives the line-break bytes chosen by TagInsertion and builds the table's bytes
  // with them.
  Tags.InsertBlockBytes(
      [&](QByteArrayView lineBreak) { return PaletteHtml::QuickTableBytes(options, lineBreak); },
      Page);
}

// ---------------------------------------------------------------- images

void InsertPalette::BuildImagesTab(QWidget* tab) {
  // This first list is replaced by the type folder's subfolders once FillImageTypes runs.
  ImageTypeDir = new QComboBox(tab);
  ImageTypeDir->addItems({QStringLiteral("Default"), QStringLiteral("Bullets"),
                          QStringLiteral("Buttons"), QStringLiteral("Icons"),
                          QStringLiteral("Lines"), QStringLiteral("Tiles")});
  AddControl(tab, ImageTypeDir, QStringLiteral("ImageTypeDir"),
             QStringLiteral("Type of images to select from"));
  // Any change of type empties the image list, because its names belong to the old folder.
  connect(ImageTypeDir, &QComboBox::currentIndexChanged, this, [this] { ImageTypeDirChange(); });
  UseSharedImagesBtn = AddButton(
      tab, QStringLiteral("UseSharedImagesBtn"), QStringLiteral("Shared"),
      QStringLiteral("Push down to use shared graphics library, pop up to use local graphics "
                     "directory"),
      [this] { UseSharedImagesBtnClick(); });
  // The checked state picks the shared folder over ProgramDir in ImageTabDirectory.
  UseSharedImagesBtn->setCheckable(true);
  // The image box was made with the window; it follows the type list here.
  Row(tab)->addWidget(Widgets.ImageList);
  // The drop-down refill is wired only when the box is a DropDownComboBox; otherwise it is never
  // filled on opening.
  if (auto* images = qobject_cast<DropDownComboBox*>(Widgets.ImageList))
    connect(images, &DropDownComboBox::DroppingDown, this, [this] { ImageListDropDown(); });
  ImageThumbnail = new QLabel(tab);
  ImageThumbnail->setObjectName(QStringLiteral("ImageThumbnail"));
  ImageThumbnail->setFixedSize(kThumbnailBox);
  ImageThumbnail->setAlignment(Qt::AlignCenter);
  ImageThumbnail->setAccessibleName(QStringLiteral("Thumbnail of the image"));
  Row(tab)->addWidget(ImageThumbnail);
  // Parented to the label, so it is destroyed along with the label.
  ThumbnailReader = new QFutureWatcher<QImage>(ImageThumbnail);
  connect(ThumbnailReader, &QFutureWatcher<QImage>::finished, ImageThumbnail, [this] {
    // A future with no result, such as the empty one set for a cleared name, gives an empty
    // pixmap.
    const QImage image =
        ThumbnailReader->future().resultCount() ? ThumbnailReader->result() : QImage();
    ImageThumbnail->setPixmap(QPixmap::fromImage(image));
  });
  connect(Widgets.ImageList, &QComboBox::currentTextChanged, this,
          [this] { ShowImageThumbnail(); });
  ImageAlignment = new QComboBox(tab);
  ImageAlignment->addItems({QStringLiteral("none"), QStringLiteral("top"), QStringLiteral("middle"),
                            QStringLiteral("bottom"), QStringLiteral("left"),
                            QStringLiteral("right")});
  // With no alignment chosen, currentText is empty.
  ImageAlignment->setCurrentIndex(-1);
  AddControl(tab, ImageAlignment, QStringLiteral("ImageAlignment"),
             QStringLiteral("Specify the image alignment"));
  // Names the user types are inserted in alphabetical order.
  auto* hotLink = new DropDownComboBox(tab);
  hotLink->setInsertPolicy(QComboBox::InsertAlphabetically);
  HotLink = hotLink;
  AddControl(tab, HotLink, QStringLiteral("HotLink"), QStringLiteral("Link target for the image"));
  connect(hotLink, &DropDownComboBox::DroppingDown, this, [this] { HotLinkDropDown(); });
  AddButton(tab, QStringLiteral("InsertImageTabBtn"), QStringLiteral("IMG"),
            QStringLiteral("Insert IMG tag with specified parameters"),
            [this] { InsertImageTabBtnClick(); });
  AddButton(tab, QStringLiteral("ImageOverviewBtn"), QStringLiteral("View"),
            QStringLiteral("Click to view images in HTML viewer below."),
            [this] { ImageOverviewClick(); });
  AddLauncher(tab, QStringLiteral("Image..."),
              QStringLiteral("Open Image page in Effects Notebook"), QStringLiteral("Image1"));
}

// The page's folder with a trailing "/", ready for a file name to be appended.
QString InsertPalette::PageDirectory() const { return FolderPath(Pages.PageDirectory()); }

QString InsertPalette::ImageTabDirectory() const {
  const QString type = ImageTypeDir->currentText();
  // An empty result means the images are looked for in the page's folder.
  if (type.isEmpty() || type == QLatin1String("Default")) return QString();
  const QString base = UseSharedImagesBtn->isChecked() ? Settings.SharedImageDir : ProgramDir;
  // For example, a base of "/data/img" and the type "Icons" gives "/data/img/Icons/".
  return FolderPath(FolderPath(base) + type);
}

// Clears the item list and the typed text, and resets the alignment to no choice.
void InsertPalette::ImageTypeDirChange() {
  Widgets.ImageList->clear();
  Widgets.ImageList->setEditText(QString());
  ImageAlignment->setCurrentIndex(-1);
}

void InsertPalette::FillImageTypes(const QString& folder) {
  Watch(Ask, QStringLiteral("FillImageDirectoryListing"), [&] {
    QStringList types;
    Watch(Ask, QStringLiteral("BuildDirList"), [&] { types = ListSubfolders(folder); });
    types.prepend(QStringLiteral("Default"));
    // Blocking signals keeps Fill and setCurrentIndex from calling ImageTypeDirChange for each
    // change. The caller runs it once afterwards.
    const QSignalBlocker quiet(ImageTypeDir);
    Fill(ImageTypeDir, types);
    // "Default", prepended above, is always item 0.
    ImageTypeDir->setCurrentIndex(0);
  });
}

// The WaitCursor covers the folder scan.
void InsertPalette::UseSharedImagesBtnClick() {
  const WaitCursor wait;
  const bool shared = UseSharedImagesBtn->isChecked();
  if (shared && Settings.SharedImageDir.isEmpty()) {
    Ask.Inform(
        QStringLiteral("You must specify a shared image directory in the General Preferences "
                       "dialog box."));
    // setChecked emits no clicked signal, so unchecking here does not re-enter this handler.
    UseSharedImagesBtn->setChecked(false);
    return;
  }
  // The type list always follows the base folder the toggle now names.
  FillImageTypes(shared ? Settings.SharedImageDir : ProgramDir);
  ImageTypeDirChange();
}

void InsertPalette::ImageListDropDown() {
  const WaitCursor wait;
  const QString folder = ImageTabDirectory();
  // Uses the chosen type's folder, or the page's folder for Default, filtered by the graphic
  // extensions.
  Fill(Widgets.ImageList, ListImageFiles(folder.isEmpty() ? PageDirectory() : folder,
                                         PaletteHtml::ExtensionList(Settings.GraphicExtension)));
}

// Link targets come from the page's folder, filtered by the page extensions rather than the
// graphic ones.
void InsertPalette::HotLinkDropDown() {
  Fill(HotLink, ListImageFiles(PageDirectory(), PaletteHtml::ExtensionList(Settings.Extension)));
}

void InsertPalette::URLLinkDropDown() {
  Fill(URLLink, ListImageFiles(PageDirectory(), PaletteHtml::ExtensionList(Settings.Extension)));
}

void InsertPalette::InsertImageTabBtnClick() {
  const QString name = Widgets.ImageList->currentText();
  // Nothing is inserted when no image name is given.
  if (name.isEmpty()) return;
  const QString folder = ImageTabDirectory();
  const QString pageDir = PageDirectory();
  // This path is the source: the type folder when one is chosen, otherwise the page's folder.
  QString named = (folder.isEmpty() ? pageDir : folder) + name;
  if (!folder.isEmpty()) {
    // The tag names the file beside the page: copy it there, but never over another file.
    const QString target = pageDir + name;
    // An existing file counts as the same only when both files can be read and their bytes match.
    if (QFileInfo::exists(target)) {
      QByteArray mine;
      QByteArray theirs;
      const bool same = ReadWholeFile(named, &mine, nullptr) &&
                        ReadWholeFile(target, &theirs, nullptr) && mine == theirs;
      if (!same)
        Ask.Inform(QStringLiteral("A different file named ") + name +
                   QStringLiteral(" is already in the page's folder. It was not replaced, "
                                  "and the tag names it."));
    } else if (!QFile::copy(named, target)) {
      // Clearing the name skips the size lookup, so width and height go in as 0.
      named.clear();  // a missing source: the tag goes in without a size
    }
    // When the file is beside the page, it is the one that gets measured, since that is the file
    // the tag names.
    if (QFileInfo::exists(target)) named = target;
  }
  // An invalid size gives width and height 0 in the tag.
  const QSize size = named.isEmpty() ? QSize() : ImagePixelSize(named);
  Tags.InsertText(
      PaletteHtml::ImageTag({name, ImageAlignment->currentText(), size.isValid() ? size.width() : 0,
                             size.isValid() ? size.height() : 0, HotLink->currentText()}));
}

// The old thumbnail is cleared at once, before any new read starts.
void InsertPalette::ShowImageThumbnail() {
  ImageThumbnail->clear();
  const QString name = Widgets.ImageList->currentText();
  if (name.isEmpty()) {
    // Watching an empty future detaches the watcher, so a read still running is never shown.
    ThumbnailReader->setFuture(QFuture<QImage>());  // a read under way is not shown
    return;
  }
  const QString folder = ImageTabDirectory();
  const QString path = (folder.isEmpty() ? PageDirectory() : folder) + name;
  // Read off the window's thread: a large picture or a slow disk never holds up typing.
  // A newer choice replaces the watched read, so only the latest is ever shown.
  auto promise = std::make_shared<QPromise<QImage>>();
  // The watcher takes the new future before the task starts, so its finished signal cannot be
  // missed.
  ThumbnailReader->setFuture(promise->future());
  promise->start();
  // The pool task holds a copy of the shared pointer, which keeps the promise alive until finish
  // even after a newer choice replaced it.
  QThreadPool::globalInstance()->start([promise, path] {
    promise->addResult(ThumbnailImage(path, kThumbnailBox));
    promise->finish();
  });
}

void InsertPalette::ImageOverviewClick() {
  const WaitCursor wait;
  // The tools panel is disabled while the folder is listed and the page is rendered, and enabled
  // again at the end.
  Widgets.ToolsPanel->setEnabled(false);
  QString folder = ImageTabDirectory();
  // Default or no type falls back to the page's folder, as the drop-down does.
  if (folder.isEmpty()) folder = PageDirectory();
  const QStringList names =
      ListImageFiles(folder, PaletteHtml::ExtensionList(Settings.GraphicExtension));
  Widgets.SplitScreen->SetBar(2, 100);
  // The folder is passed along with the generated HTML of all listed images.
  Widgets.HTMLSplit->RenderText(PaletteHtml::ImageOverview(names).join(QLatin1Char('\n')), folder);
  Widgets.ToolsPanel->setEnabled(true);
}

// ---------------------------------------------------------------- links and forms

void InsertPalette::BuildLinksTab(QWidget* tab) {
  LinkPrefix = new QComboBox(tab);
  // Editable, so any prefix can be typed in addition to the listed ones.
  LinkPrefix->setEditable(true);
  LinkPrefix->addItems(
      {QStringLiteral("http://"), QStringLiteral("http://www."), QStringLiteral("ftp://"),
       QStringLiteral("ftp://ftp."), QStringLiteral("mailto:"), QStringLiteral("#"),
       QStringLiteral("news:"), QStringLiteral("file:"), QStringLiteral("file:///"),
       QStringLiteral("gopher://"), QStringLiteral("telnet://"), QStringLiteral("wais://")});
  AddControl(tab, LinkPrefix, QStringLiteral("LinkPrefix"), QStringLiteral("Prefix of link"));
  URLText = new QLineEdit(tab);
  AddControl(tab, URLText, QStringLiteral("URLText"),
             QStringLiteral("Text that will appear to the user regarding the link"));
  // Alphabetical insertion and a 16-character minimum width, filled from the page's folder on
  // drop-down.
  auto* link = new DropDownComboBox(tab);
  link->setInsertPolicy(QComboBox::InsertAlphabetically);
  link->setMinimumContentsLength(16);
  URLLink = link;
  AddControl(tab, URLLink, QStringLiteral("URLLink"),
             QStringLiteral("Enter entire URL or specify remaing text to appear after the prefix"));
  connect(link, &DropDownComboBox::DroppingDown, this, [this] { URLLinkDropDown(); });
  AddButton(tab, QStringLiteral("LinkBtn"), QStringLiteral("HREF"),
            QStringLiteral("Insert HREF tag with specified parameters"),
            [this] { LinkBtnClick(); });
  AddLauncher(tab, QStringLiteral("Link..."), QStringLiteral("Create link in the Effects Notebook"),
              QStringLiteral("URLReferencePageAnchor1"));
}

void InsertPalette::LinkBtnClick() {
  const QString opening =
      PaletteHtml::LinkOpening(LinkPrefix->currentText(), URLLink->currentText());
  // With no link text, the opening tag and "</A>" wrap the selection; otherwise the whole link is
  // inserted with the typed text.
  if (URLText->text().isEmpty())
    Tags.InsertSelected2(opening, QStringLiteral("</A>"));
  else
    Tags.InsertText(opening + URLText->text() + QStringLiteral("</A>"));
}

void InsertPalette::BuildFormsTab(QWidget* tab) {
  // Each entry holds name, label, hint, opening text and an optional trailing text. The trailing
  // text is "<BR>" for the checkbox and radio button and nullptr for the other five.
  const SnippetButton buttons[] = {
      {"CheckboxBtn", "CB", "Add Checkbox",
       "<INPUT TYPE=\"checkbox\" NAME=\"cb1\" VALUE=\"value1\">", "<BR>"},
      {"RadioBtn", "RB", "Add Radio Button",
       "<INPUT TYPE=\"radio\" NAME=\"radio1\" VALUE=\"value1\" CHECKED>", "<BR>"},
      {"TextFieldBtn", "Txt", "Add Text or Password field",
       "<INPUT TYPE=\"text\" NAME=\"text1\" SIZE=25>", nullptr},
      {"TextAreaBtn", "TA", "Add Text Area",
       "<TEXTAREA NAME=\"textarea\" ROWS=5 COLS=25></TEXTAREA>", nullptr},
      {"HiddenBtn", "Hid", "Add Hidden Field",
       "<INPUT TYPE=\"hidden\" NAME=\"name1\" VALUE=\"value1\">", nullptr},
      {"ListboxBtn", "LB", "Add Listbox", "<SELECT NAME=\"listbox\" Size=\"0\">\r</SELECT>",
       nullptr},
      {"OptionBtn", "Op", "Options tag for Listbox field", "<OPTION>", nullptr},
  };
  // Each button's click is built by SnippetClick from its entry.
  for (const SnippetButton& b : buttons)
    AddButton(tab, QString::fromLatin1(b.Name), QString::fromLatin1(b.Label),
              QString::fromLatin1(b.Hint), SnippetClick(Tags, b));
  AddButton(tab, QStringLiteral("FormTagsBtn"), QStringLiteral("Form"),
            QStringLiteral("Opening and Closing Form tags w/buttons"), [this] { FormTagsClick(); });
  AddLauncher(tab, QStringLiteral("Wizard"), QStringLiteral("Data Entry Form Zoda Ruv"),
              QStringLiteral("DataFormZodaRuv1"));
}

// The text uses "\r" as its line separator, as the listbox snippet does.
void InsertPalette::FormTagsClick() {
  // One insertion, so that one undo takes the whole form out again.
  Tags.InsertText(
      QStringLiteral("\r<FORM METHOD=\"POST\" ACTION=\"mailto:someone@example.com\">"
                     "\r<!--Put form fields after the above opening FORM tag and before the "
                     "closing /FORM tag-->"
                     "\r<P ALIGN=\"CENTER\"><INPUT TYPE=\"submit\" VALUE=\"Submit Form\">"
                     "<INPUT TYPE=\"reset\" VALUE=\"Reset Form\"></P>"
                     "\r</FORM>"));
}

// ---------------------------------------------------------------- templates

void InsertPalette::BuildTemplatesTab(QWidget* tab) {
  // Every templates button is a launcher. Each command name is looked up at build time for the
  // enabled state and again on each click.
  const struct {
    const char* Label;
    const char* Hint;
    const char* Command;
  } buttons[] = {
      {"Body", "Insert a Body settings template marker to define default colors", "BodyTemplate1"},
      {"Link", "Insert a link template marker", "linktemplate1"},
      {"Mailto", "Insert a mailto: link template marker", "maillinktemplate"},
      {"Image", "Insert an image template marker", "ImageTemplate1"},
      {"Defaults",
       "Insert a Defaults settings template marker; includes Title, Description and Keywords",
       "PageDefaultsTemplage1"},
      {"Text", "Insert a text template marker", "PlainTextTemplate1"},
      {"<H>", "Insert a Heading template marker to define a heading", "HeadingTemplate1"},
      {"Go!", "Fill in template definitions", "TemplateWizeGuy1"},
  };
  // Launchers get no object name, since AddLauncher passes an empty one.
  for (const auto& button : buttons)
    AddLauncher(tab, QString::fromLatin1(button.Label), QString::fromLatin1(button.Hint),
                QString::fromLatin1(button.Command));
}
