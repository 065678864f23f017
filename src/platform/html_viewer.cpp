#include "platform/html_viewer.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPointer>
#include <QPrinter>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QWebChannel>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/atomic_file.h"
#include "platform/preview_scheme_handler.h"
#include "platform/viewer_bridge.h"
#include "platform/viewer_page.h"

namespace {

const QString BridgeScriptName = QStringLiteral("quorvane-bridge");
const QString ColorScriptName = QStringLiteral("quorvane-colors");
const QString HoldScriptName = QStringLiteral("quorvane-hold");
const QString NoSelectScriptName = QStringLiteral("quorvane-noselect");

// A large text reaches the engine in many small pieces, and it lays the document out
// again after each one. Holding the display back until the whole text is parsed saves
// that work; small pages are shown as they come, so that their scripts see the layout
// they expect while the page loads.
constexpr qsizetype HoldFromBytes = 256 * 1024;
const char* const HoldScript = R"JS(
(function () {
  var hold = new CSSStyleSheet();
  hold.replaceSync(':root { display: none !important }');
  document.adoptedStyleSheets = document.adoptedStyleSheets.concat([hold]);
  document.addEventListener('DOMContentLoaded', function () {
    document.adoptedStyleSheets =
        document.adoptedStyleSheets.filter(function (sheet) { return sheet !== hold; });
  });
})();
)JS";

// Runs in its own world, out of reach of the page's scripts, and reports links and
// forms as the page writes them. Clicks and submissions the page handles itself (by
// preventing their default) are left to it.
const char* const BridgeScript = R"JS(
(function () {
  'use strict';
  var bridge = null, queue = [];
  function send(name, args) {
    if (bridge) bridge[name].apply(bridge, args); else queue.push([name, args]);
  }
  // The scroll position the program asks for is taken as soon as the document is parsed,
  // before it is first shown where possible.
  var position = -1, parsed = document.readyState !== 'loading';
  function restore() {
    if (position < 0 || !parsed) return;
    window.scrollTo(window.scrollX, position);
    position = -1;
    send('Scrolled', [window.scrollY]);
  }
  // After the other handlers of the event, one of which may release a held display.
  document.addEventListener('DOMContentLoaded', function () {
    setTimeout(function () { parsed = true; restore(); }, 0);
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.viewer;
    position = bridge.position;
    queue.forEach(function (message) { bridge[message[0]].apply(bridge, message[1]); });
    queue = [];
    restore();
  });
  function linkOf(node) {
    for (; node; node = node.parentNode)
      if (node.nodeType === 1 && (node.localName === 'a' || node.localName === 'area') &&
          node.hasAttribute('href'))
        return node;
    return null;
  }
  var pointed = null;
  function point(link) {
    if (link === pointed) return;
    pointed = link;
    send('Pointed', [link ? link.getAttribute('href') : '']);
  }
  document.addEventListener('mouseover', function (e) { point(linkOf(e.target)); }, true);
  document.addEventListener('mouseout', function (e) { if (!e.relatedTarget) point(null); }, true);
  window.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.ctrlKey || e.shiftKey || e.metaKey || e.altKey)
      return;
    var link = linkOf(e.target);
    if (!link) return;
    var target = link.getAttribute('href');
    if (/^\s*javascript:/i.test(target)) return;
    e.preventDefault();
    send('Clicked', [target, new URL(target, document.baseURI).href]);
  });
  window.addEventListener('submit', function (e) {
    if (e.defaultPrevented) return;
    var form = e.target, submitter = e.submitter;
    var method = ((submitter && submitter.getAttribute('formmethod')) ||
                  form.getAttribute('method') || 'GET').toUpperCase();
    if (method === 'DIALOG') return;
    e.preventDefault();
    var action = submitter && submitter.hasAttribute('formaction') ?
        submitter.getAttribute('formaction') : (form.getAttribute('action') || '');
    var lines = [];
    new FormData(form).forEach(function (value, name) {
      lines.push(name + '=' + (typeof value === 'string' ? value : value.name));
    });
    if (submitter && submitter.name) lines.push(submitter.name + '=' + submitter.value);
    send('Submitted', [action, method, lines]);
  });
})();
)JS";

// This engine's fetch() refuses every scheme but the web's own, so a page could read its
// site with XMLHttpRequest but not with fetch(). In the page's own world, fetch() of a
// URL of the program's scheme goes through XMLHttpRequest, which passes the same access
// check; every other URL is left to the engine.
const char* const FetchScript = R"JS(
(function () {
  'use strict';
  var nativeFetch = window.fetch;
  if (typeof nativeFetch !== 'function') return;
  function aborted() { return new DOMException('The user aborted a request.', 'AbortError'); }
  function responseHeaders(xhr) {
    var headers = new Headers();
    xhr.getAllResponseHeaders().split(/\r?\n/).forEach(function (line) {
      var colon = line.indexOf(':');
      if (colon > 0) headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
    });
    return headers;
  }
  function send(request, body) {
    return new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open(request.method, request.url, true);
      xhr.responseType = 'arraybuffer';
      request.headers.forEach(function (value, name) { xhr.setRequestHeader(name, value); });
      xhr.onload = function () {
        if (xhr.status < 200 || xhr.status > 599) return reject(new TypeError('Failed to fetch'));
        var empty = request.method === 'HEAD' || [101, 204, 205, 304].indexOf(xhr.status) >= 0;
        var response = new Response(empty ? null : xhr.response,
            {status: xhr.status, statusText: xhr.statusText, headers: responseHeaders(xhr)});
        Object.defineProperty(response, 'url', {value: xhr.responseURL || request.url});
        resolve(response);
      };
      xhr.onerror = xhr.ontimeout = function () { reject(new TypeError('Failed to fetch')); };
      xhr.onabort = function () { reject(aborted()); };
      request.signal.addEventListener('abort', function () { xhr.abort(); });
      xhr.send(body);
    });
  }
  window.fetch = function fetch(input, init) {
    var request;
    try {
      request = new Request(input, init);
    } catch (error) {
      return Promise.reject(error);
    }
    if (new URL(request.url).protocol !== '%1:') return nativeFetch.call(window, input, init);
    if (request.signal.aborted) return Promise.reject(aborted());
    var body = request.method === 'GET' || request.method === 'HEAD' ?
        Promise.resolve(null) : request.arrayBuffer();
    return body.then(function (bytes) { return send(request, bytes); });
  };
})();
)JS";

QString WebChannelScript() {
  static const QString source = [] {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }();
  return source;
}

QWebEngineScript MakeScript(
    const QString& name, const QString& source,
    QWebEngineScript::ScriptWorldId world = QWebEngineScript::ApplicationWorld,
    bool subFrames = false) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(world);
  script.setRunsOnSubFrames(subFrames);
  return script;
}

bool SameDocument(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() &&
         a.path(QUrl::FullyDecoded) == b.path(QUrl::FullyDecoded) &&
         a.query(QUrl::FullyDecoded) == b.query(QUrl::FullyDecoded);
}

// The page count a PDF's page tree states: the largest "/Count" of its page nodes.
int PdfPageCount(const QByteArray& pdf) {
  static const QRegularExpression count(QStringLiteral("/Count\\s+(\\d+)"));
  int pages = 0;
  for (const QRegularExpressionMatch& match : count.globalMatch(QString::fromLatin1(pdf)))
    pages = std::max(pages, match.captured(1).toInt());
  return pages;
}

QString ClosedFolder(const QString& directory) {
  const QString clean = QDir::cleanPath(QDir(directory).absolutePath());
  return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

}  // namespace

HtmlViewer::HtmlViewer(QWidget* parent)
    : QWebEngineView(parent), Channel(new QWebChannel(this)), Bridge(new ViewerBridge(this)) {
  static int viewers = 0;
  Host = QStringLiteral("v%1").arg(++viewers);
  // The program gives each viewer the menu it needs.
  setContextMenuPolicy(Qt::NoContextMenu);
  // The engine draws through the toolkit's texture path, which a window takes up only
  // when it is made. This stand-in tells the window now, before the page starts; a window
  // told later is made again, and drops in front of any dialog it had.
  (new QQuickWidget(this))->hide();
  BaseDirectory = ClosedFolder(QDir::currentPath());
  TextColor = QColor(Qt::black);
  Channel->registerObject(QStringLiteral("viewer"), Bridge);
  connect(Bridge, &ViewerBridge::PageScrolled, this, [this](int position) {
    CurrentPosition = position;
    Scrolled = true;
  });
  connect(Bridge, &ViewerBridge::LinkPointed, this, [this](const QString& target) {
    Pointed = target;
    emit LinkPointed(target);
  });
  connect(Bridge, &ViewerBridge::LinkClicked, this,
          [this](const QString& target, const QString& resolved) {
            ClickLink(target, QUrl(resolved));
          });
  connect(Bridge, &ViewerBridge::FormSubmitted, this, &HtmlViewer::FormSubmitted);
  connect(this, &QWebEngineView::printFinished, this, [this](bool ok) {
    const std::function<void(bool)> done = std::move(PrintDone);
    PrintDone = nullptr;
    if (done) done(ok);
  });
}

ViewerPage& HtmlViewer::Engine() const {
  if (!Page) const_cast<HtmlViewer*>(this)->StartEngine();
  return *Page;
}

void HtmlViewer::StartEngine() {
  if (Page) return;
  PreviewSchemeHandler::Instance();
  Page = new ViewerPage(this);
  setPage(Page);
  QWebEngineSettings* settings = Page->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  // Rendering while the user types must not take the focus from the editor.
  settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  Page->setWebChannel(Channel, QWebEngineScript::ApplicationWorld);
  Page->scripts().insert(
      MakeScript(BridgeScriptName, WebChannelScript() + QString::fromUtf8(BridgeScript)));
  Page->scripts().insert(MakeScript(
      QStringLiteral("quorvane-fetch"),
      QString::fromUtf8(FetchScript).arg(QString::fromLatin1(PreviewSchemeHandler::Scheme)),
      QWebEngineScript::MainWorld, true));

  Page->SetNavigationFilter([this](const QUrl& url, QWebEnginePage::NavigationType type) {
    return AcceptNavigation(url, type);
  });
  connect(Page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        LoadEnded(info.url(), true);
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
      case QWebEngineLoadingInfo::LoadFailedStatus:
        LoadEnded(info.url(), false);
        break;
    }
  });
  connect(Page, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF& position) {
    if (!Loading) CurrentPosition = qRound(position.y());
  });
  connect(Page, &QWebEnginePage::selectionChanged, this, &HtmlViewer::SelectionChanged);
  connect(Page, &QWebEnginePage::renderProcessTerminated, this, [this] {
    if (Loading) FinishLoad(false);
  });
  for (const std::function<void(ViewerPage&)>& step : Setup) step(*Page);
  Setup.clear();
  PublishSite();
}

void HtmlViewer::Configure(std::function<void(ViewerPage&)> step) {
  if (Page)
    step(*Page);
  else
    Setup.push_back(std::move(step));
}

QWebEngineSettings* HtmlViewer::settings() const { return Engine().settings(); }

QWebEnginePage* HtmlViewer::page() const { return &Engine(); }

// The engine's own view asks its page about every showing and hiding, and makes one of
// its own when there is none; a viewer whose page has not started keeps out of that.
void HtmlViewer::showEvent(QShowEvent* event) {
  if (Page)
    QWebEngineView::showEvent(event);
  else
    QWidget::showEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void HtmlViewer::hideEvent(QHideEvent* event) {
  if (Page)
    QWebEngineView::hideEvent(event);
  else
    QWidget::hideEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

void HtmlViewer::closeEvent(QCloseEvent* event) {
  if (Page)
    QWebEngineView::closeEvent(event);
  else
    QWidget::closeEvent(event);  // NOLINT(bugprone-parent-virtual-call)
}

HtmlViewer::~HtmlViewer() {
  if (!Page) return;
  // The page answers the scripts it still runs as it goes, while this is still a viewer.
  delete Page;
  PreviewSchemeHandler::Instance().RemoveSite(Host);
}

// ---------------------------------------------------------------- rendering

void HtmlViewer::RenderText(const QString& html, const QString& baseDirectory,
                            const QString& documentName) {
  RenderBytes(html.toUtf8(), baseDirectory, documentName);
}

void HtmlViewer::RenderBytes(const QByteArray& utf8, const QString& baseDirectory,
                             const QString& documentName) {
  Engine();
  BaseDirectory = ClosedFolder(baseDirectory.isEmpty() ? QDir::currentPath() : baseDirectory);
  DocumentPath = BaseDirectory + documentName;
  // Each render has a URL of its own, so that its load is told from the one it replaces.
  static quint64 renders = 0;
  Marker = QString::number(++renders);
  Document = utf8;
  PublishSite();
  HoldDisplay(Document.size() >= HoldFromBytes);
  StartLoad(PreviewSchemeHandler::UrlFor(Host, DocumentPath, Marker));
  RenderLoad = true;
  emit RenderStarted();
}

void HtmlViewer::RenderFile(const QString& path) {
  Engine();
  const QFileInfo info(path);
  BaseDirectory = ClosedFolder(info.absolutePath());
  DocumentPath.clear();
  Marker.clear();
  Document.clear();
  PublishSite();
  HoldDisplay(info.size() >= HoldFromBytes);
  StartLoad(PreviewSchemeHandler::UrlFor(Host, QDir::cleanPath(info.absoluteFilePath())));
  RenderLoad = true;
  emit RenderStarted();
}

void HtmlViewer::RenderImage(const QString& path) {
  const QFileInfo info(path);
  RenderText(QStringLiteral("<IMG SRC=\"%1\">")
                 .arg(QString::fromUtf8(QUrl::toPercentEncoding(info.fileName()))),
             info.absolutePath());
}

void HtmlViewer::Clear() {
  // A viewer that has shown nothing yet is clear already.
  if (Page) RenderText(QString(), BaseDirectory);
}

void HtmlViewer::SetExtraRoots(const QStringList& directories) {
  ExtraRoots = directories;
  PublishSite();
}

void HtmlViewer::HoldDisplay(bool hold) {
  QWebEngineScriptCollection& scripts = Engine().scripts();
  const QList<QWebEngineScript> held = scripts.find(HoldScriptName);
  if (hold == !held.isEmpty()) return;
  if (hold)
    scripts.insert(MakeScript(HoldScriptName, QString::fromUtf8(HoldScript)));
  else
    for (const QWebEngineScript& script : held) scripts.remove(script);
}

void HtmlViewer::PublishSite() {
  if (!Page) return;  // published when the page starts
  PreviewSchemeHandler::Site site;
  site.DocumentPath = DocumentPath;
  site.Marker = Marker;
  site.Document = Document;
  site.Roots = QStringList{BaseDirectory} + ExtraRoots;
  PreviewSchemeHandler::Instance().SetSite(Host, site);
}

void HtmlViewer::StartLoad(const QUrl& url) {
  Loading = true;
  RenderLoad = false;
  Expected = url;
  PendingPosition = -1;
  Scrolled = false;
  Bridge->SetRestorePosition(-1);
  LastMatch = 0;
  Finding = false;  // a new document may leave a search unanswered
  NextFind = nullptr;
  // The link under the pointer goes with the document it was in.
  if (!Pointed.isEmpty()) {
    Pointed.clear();
    emit LinkPointed(QString());
  }
  Engine().load(url);
}

void HtmlViewer::LoadEnded(const QUrl& url, bool ok) {
  // Loads replaced by a later one report here too; only the latest counts.
  if (!Loading || !SameDocument(url, Expected)) return;
  FinishLoad(ok);
}

void HtmlViewer::FinishLoad(bool ok) {
  // The page scrolls itself to the position asked for (see the bridge script, which may
  // still be waiting for its channel); until it reports, that position is the best
  // knowledge of where it stands.
  if (!Scrolled) CurrentPosition = std::max(0, PendingPosition);
  PendingPosition = -1;
  Loading = false;
  const bool moved = HistoryMove;
  HistoryMove = false;
  emit RenderFinished(ok);
  if (moved) emit HistoryChanged();
}

void HtmlViewer::RunScroll(const QString& script) {
  // The script's value is where the document stands afterwards.
  if (!Page) return;  // nothing shown, nothing to scroll
  QPointer<HtmlViewer> self(this);
  Page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant& scrolled) {
    if (self && scrolled.isValid()) self->CurrentPosition = qRound(scrolled.toDouble());
  });
}

// ---------------------------------------------------------------- scrolling

int HtmlViewer::Position() const { return CurrentPosition; }

void HtmlViewer::SetPosition(int position) {
  position = std::max(0, position);
  if (Loading) {
    PendingPosition = position;
    Bridge->SetRestorePosition(position);
    return;
  }
  RunScroll(QStringLiteral("window.scrollTo(window.scrollX, %1); window.scrollY").arg(position));
}

void HtmlViewer::ScrollToBottom() {
  RunScroll(QStringLiteral(
      "window.scrollTo(window.scrollX, document.scrollingElement.scrollHeight); window.scrollY"));
}

// ---------------------------------------------------------------- links and history

void HtmlViewer::ClickLink(const QString& target, const QUrl& resolved) {
  bool handled = false;
  emit LinkClicked(target, &handled);
  if (!handled) Follow(resolved);
}

QUrl HtmlViewer::LocalUrl(const QUrl& url) const {
  // Files are served through the scheme, so they pass the same access check.
  if (url.isLocalFile()) {
    QUrl local = PreviewSchemeHandler::UrlFor(Host, QDir::cleanPath(url.toLocalFile()));
    local.setFragment(url.fragment());
    return local;
  }
  return url;
}

void HtmlViewer::Follow(QUrl url) {
  url = LocalUrl(url);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || scheme == QLatin1String("javascript")) return;
  const bool viewable = scheme == QLatin1String(PreviewSchemeHandler::Scheme) ||
                        scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                        scheme == QLatin1String("about") || scheme == QLatin1String("data");
  if (!viewable) {
    // mailto: and the like belong to the desktop's programs.
    QDesktopServices::openUrl(url);
    return;
  }
  if (url.hasFragment() && SameDocument(url, Engine().url())) {
    // A jump inside the document shown only scrolls.
    Page->runJavaScript(QStringLiteral("location.hash = %1")
                            .arg(QStringLiteral("decodeURIComponent('%1')")
                                     .arg(QString::fromUtf8(QUrl::toPercentEncoding(
                                         url.fragment(QUrl::FullyDecoded))))),
                        QWebEngineScript::ApplicationWorld);
    return;
  }
  if (HistoryMax > 0) {
    History.erase(History.begin(), History.begin() + HistoryPosition);
    History.prepend(url);
    while (History.size() > HistoryMax) History.removeLast();
    HistoryPosition = 0;
    HistoryMove = true;
  }
  StartLoad(url);
}

bool HtmlViewer::AcceptNavigation(const QUrl& url, int type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeTyped:  // the viewer's own loads
      return !url.isLocalFile();
    case QWebEnginePage::NavigationTypeLinkClicked: {
      // A click the page's script kept from the bridge: decide on it the same way, with
      // the target written relative to the document as far as it can be.
      QString target = url.toString();
      const QString path = PreviewSchemeHandler::PathOf(url);
      const QString here = PreviewSchemeHandler::PathOf(Engine().url());
      if (!path.isEmpty() && !here.isEmpty() && url.host() == Host) {
        target = QDir(QFileInfo(here).path()).relativeFilePath(path);
        if (url.hasQuery()) target += QLatin1Char('?') + url.query();
        if (url.hasFragment()) target += QLatin1Char('#') + url.fragment();
      }
      ClickLink(target, url);
      return false;
    }
    case QWebEnginePage::NavigationTypeFormSubmitted:
      // Forms are reported through the bridge and sent nowhere.
      return false;
    case QWebEnginePage::NavigationTypeRedirect:
      if (Loading) Expected = url;
      return !url.isLocalFile();
    default:
      return !url.isLocalFile();
  }
}

void HtmlViewer::SetHistoryMaxCount(int count) {
  HistoryMax = std::max(0, count);
  while (History.size() > HistoryMax) History.removeLast();
  HistoryPosition = std::min(HistoryPosition, std::max(0, int(History.size()) - 1));
}

QString HtmlViewer::HistoryEntry(int index) const {
  if (index < 0 || index >= History.size()) return QString();
  const QUrl& url = History[index];
  const QString path = PreviewSchemeHandler::PathOf(url);
  if (path.isEmpty()) return url.toString();
  return url.hasFragment() ? path + QLatin1Char('#') + url.fragment() : path;
}

void HtmlViewer::SetHistoryIndex(int index) {
  if (index < 0 || index >= History.size()) return;
  HistoryPosition = index;
  HistoryMove = true;
  StartLoad(History[index]);
}

// ---------------------------------------------------------------- find, copy, print

void HtmlViewer::FindNext(const QString& text, bool matchCase,
                          const std::function<void(bool)>& done) {
  // The engine takes a search asked for before the last one answered as a new one.
  if (Finding) {
    NextFind = [this, text, matchCase, done] { RunFind(text, matchCase, done); };
    return;
  }
  RunFind(text, matchCase, done);
}

void HtmlViewer::RunFind(const QString& text, bool matchCase,
                         const std::function<void(bool)>& done) {
  Finding = true;
  if (text != LastFind || matchCase != LastFindCase) {
    LastFind = text;
    LastFindCase = matchCase;
    LastMatch = 0;
  }
  QPointer<HtmlViewer> self(this);
  Engine().findText(
      text, matchCase ? QWebEnginePage::FindCaseSensitively : QWebEnginePage::FindFlags(),
      [self, done](const QWebEngineFindTextResult& result) {
        if (!self) return;
        // The engine starts again at the top after the last match: that is the
        // end of this search.
        const bool found = result.numberOfMatches() > 0 && result.activeMatch() > self->LastMatch;
        self->LastMatch = found ? result.activeMatch() : 0;
        self->Finding = false;
        if (done) done(found);
        if (self && self->NextFind) {
          const std::function<void()> next = std::move(self->NextFind);
          self->NextFind = nullptr;
          next();
        }
      });
}

QString HtmlViewer::SelectedText() const { return Page ? Page->selectedText() : QString(); }

void HtmlViewer::CopySelection() const { QGuiApplication::clipboard()->setText(SelectedText()); }

void HtmlViewer::PrintPages(QPrinter& printer, int from, int to,
                            const std::function<void(bool)>& done) {
  // The engine drops a second request while one runs, without a word, so the caller learns
  // of it here.
  if (PrintDone) {
    if (done) done(false);
    return;
  }
  PrintDone = done ? done : [](bool) {};
  const auto finish = [](HtmlViewer& viewer, bool ok) {
    const std::function<void(bool)> then = std::move(viewer.PrintDone);
    viewer.PrintDone = nullptr;
    if (then) then(ok);
  };
  // A PDF file gets the engine's own PDF, with its text, cut into the printer's sheets; a
  // printer gets pictures of those sheets from the engine. Either way the range is fitted
  // to the document's pages first, since the engine fails a range past the last page.
  const QString file =
      printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  const QPageLayout layout = printer.pageLayout();
  QPointer<HtmlViewer> self(this);
  QPrinter* target = &printer;
  Engine().printToPdf(
      [self, target, from, to, file, layout, finish](const QByteArray& pdf) {
        if (!self) return;
        const int pages = PdfPageCount(pdf);
        const int first = std::max(1, from);
        const int last = std::min(to, pages);
        if (first > last) return finish(*self, false);
        if (file.isEmpty()) {
          target->setFromTo(first, last);
          self->print(target);
          return;
        }
        const auto write = [self, file, finish](const QByteArray& bytes) {
          if (!self) return;
          QString error;
          finish(*self, !bytes.isEmpty() && WriteFileAtomically(file, bytes, &error));
        };
        if (first == 1 && last == pages) return write(pdf);
        QPageRanges range;
        range.addRange(first, last);
        self->Engine().printToPdf(write, layout, range);
      },
      layout);
}

QString HtmlViewer::DocumentTitle() const {
  if (!Page) return QString();
  // The engine calls a document without a title by its address.
  const QString title = Page->title();
  const QUrl url = Page->url();
  if (title.isEmpty() || title == url.toString() || title == url.toDisplayString() ||
      QUrl(title) == url || url.toString().endsWith(title))
    return QString();
  return title;
}

// ---------------------------------------------------------------- defaults

void HtmlViewer::SetDefaultFont(const QString& family, int size) {
  Configure([family, size](ViewerPage& page) {
    if (!family.isEmpty()) page.settings()->setFontFamily(QWebEngineSettings::StandardFont, family);
    if (size > 0) page.settings()->setFontSize(QWebEngineSettings::DefaultFontSize, size);
  });
}

void HtmlViewer::SetFixedFont(const QString& family) {
  Configure([family](ViewerPage& page) {
    page.settings()->setFontFamily(QWebEngineSettings::FixedFont, family);
  });
}

void HtmlViewer::SetScrollBarsShown(bool shown) {
  Configure([shown](ViewerPage& page) {
    page.settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shown);
  });
}

QString HtmlViewer::DefaultFontName() const {
  return settings()->fontFamily(QWebEngineSettings::StandardFont);
}

int HtmlViewer::DefaultFontSize() const {
  return settings()->fontSize(QWebEngineSettings::DefaultFontSize);
}

void HtmlViewer::SetDefaultColors(const QColor& text, const QColor& background) {
  if (background.isValid())
    Configure([background](ViewerPage& page) { page.setBackgroundColor(background); });
  if (!text.isValid()) return;
  TextColor = text;
  Configure([text](ViewerPage& page) {
    QWebEngineScriptCollection& scripts = page.scripts();
    for (const QWebEngineScript& old : scripts.find(ColorScriptName)) scripts.remove(old);
    // The lowest-ranking rule there is: any colour the document sets wins.
    scripts.insert(MakeScript(
        ColorScriptName,
        QStringLiteral("(function () { var sheet = new CSSStyleSheet();"
                       " sheet.replaceSync(':where(:root) { color: %1 }');"
                       " document.adoptedStyleSheets = [sheet].concat(document.adoptedStyleSheets);"
                       " })();")
            .arg(text.name())));
  });
}

void HtmlViewer::SetTextSelectable(bool selectable) {
  Configure([selectable](ViewerPage& page) {
    QWebEngineScriptCollection& scripts = page.scripts();
    for (const QWebEngineScript& old : scripts.find(NoSelectScriptName)) scripts.remove(old);
    if (selectable) return;
    scripts.insert(MakeScript(
        NoSelectScriptName,
        QStringLiteral("(function () { var sheet = new CSSStyleSheet();"
                       " sheet.replaceSync('* { user-select: none !important }');"
                       " document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);"
                       " })();")));
  });
}

QColor HtmlViewer::DefaultBackground() const { return Engine().backgroundColor(); }

bool HtmlViewer::ImagesEnabled() const {
  return settings()->testAttribute(QWebEngineSettings::AutoLoadImages);
}

void HtmlViewer::SetImagesEnabled(bool enabled) {
  Configure([enabled](ViewerPage& page) {
    page.settings()->setAttribute(QWebEngineSettings::AutoLoadImages, enabled);
  });
}
