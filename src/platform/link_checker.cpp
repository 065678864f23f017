/*
 * Checks addresses with libcurl's multi interface, stepped by a 10 ms timer on the caller's
 * thread. Check queues new addresses in Waiting and marks them in Queued. StartWaiting moves them
 * into Active, up to MaxConnections and one per host, tracked in BusyHosts. Each timer tick runs
 * Step, which drives curl and collects finished transfers. Done then judges each one: it either
 * starts a GET in place of a refused HEAD, or stores a Result in Known and emits Checked. Finished
 * follows once nothing is running or waiting.
 */
#include "platform/link_checker.h"

#include <curl/curl.h>

#include <QUrl>
#include <algorithm>
#include <climits>

// One request in flight. CURLOPT_PRIVATE points the curl handle back at it, Address keeps the
// encoded bytes handed to curl, and Error is curl's error buffer.
struct LinkChecker::Transfer {
  CURL* Easy = nullptr;
  QString Url;
  QString Host;
  bool Get = false;
  QByteArray Address;
  char Error[CURL_ERROR_SIZE] = {};
};

namespace {

// Built as a function-local static in the constructor, so curl_global_init runs once, when the
// first checker is made.
struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A GET is only asked for its status: the body is cut off at its first bytes.
size_t StopAtBody(char*, size_t, size_t, void*) { return 0; }

// Words for common failing statuses; any other status gets none, and Done then writes only "HTTP
// n".
QString ReasonOf(long status) {
  switch (status) {
    case 400:
      return QStringLiteral("Bad Request");
    case 401:
      return QStringLiteral("Unauthorized");
    case 403:
      return QStringLiteral("Forbidden");
    case 404:
      return QStringLiteral("Not Found");
    case 405:
      return QStringLiteral("Method Not Allowed");
    case 408:
      return QStringLiteral("Request Timeout");
    case 410:
      return QStringLiteral("Gone");
    case 429:
      return QStringLiteral("Too Many Requests");
    case 500:
      return QStringLiteral("Internal Server Error");
    case 501:
      return QStringLiteral("Not Implemented");
    case 502:
      return QStringLiteral("Bad Gateway");
    case 503:
      return QStringLiteral("Service Unavailable");
    case 504:
      return QStringLiteral("Gateway Timeout");
    default:
      return QString();
  }
}

}  // namespace

LinkChecker::LinkChecker(QObject* parent) : QObject(parent) {
  static GlobalInit init;
  Multi = curl_multi_init();
  Ticker.setInterval(10);
  connect(&Ticker, &QTimer::timeout, this, [this] { Step(); });
}

LinkChecker::~LinkChecker() {
  Stop();
  curl_multi_cleanup(static_cast<CURLM*>(Multi));
}

QString LinkChecker::HostOf(const QString& url) {
  const QUrl parsed(url);
  return parsed.host().toLower() + QLatin1Char(':') +
         QString::number(parsed.port(
             parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
}

void LinkChecker::Check(const QStringList& urls) {
  for (const QString& url : urls) {
    // Known holds answered addresses and Queued those waiting or in flight, so an address asked
    // for twice is requested once.
    if (url.isEmpty() || Known.contains(url) || Queued.contains(url)) continue;
    Queued.insert(url, true);
    Waiting.push_back(url);
  }
  StartWaiting();
  // When every address was already known, nothing runs, the timer stays off and Finished is not
  // emitted.
  if (Running() && !Ticker.isActive()) Ticker.start();
}

void LinkChecker::ClearResults() {
  Stop();
  Known.clear();
  Requests = 0;
}

// Clearing Queued also silences transfers that Step has already taken out of Active: Done drops
// any whose address is no longer queued.
void LinkChecker::Stop() {
  Ticker.stop();
  Waiting.clear();
  Queued.clear();
  BusyHosts.clear();
  for (Transfer* transfer : Active) {
    curl_multi_remove_handle(static_cast<CURLM*>(Multi), transfer->Easy);
    curl_easy_cleanup(transfer->Easy);
    delete transfer;
  }
  Active.clear();
}

// Walks the queue in order and leaves addresses whose host is busy in their place. For example,
// with a.example/1, a.example/2 and b.example/1 waiting, a/1 starts, a/2 is skipped because Start
// has just marked its host busy, and b/1 starts.
void LinkChecker::StartWaiting() {
  for (auto it = Waiting.begin(); it != Waiting.end() && int(Active.size()) < MaxConnections;) {
    const QString host = HostOf(*it);
    if (BusyHosts.value(host) > 0) {
      ++it;
      continue;
    }
    const QString url = *it;
    it = Waiting.erase(it);
    Start(url, false);
  }
}

void LinkChecker::Start(const QString& url, bool get) {
  auto* transfer = new Transfer;
  transfer->Url = url;
  transfer->Host = HostOf(url);
  transfer->Get = get;
  // Addresses in pages may hold blanks and other characters a request line cannot.
  transfer->Address = QUrl(url).toEncoded();
  CURL* easy = curl_easy_init();
  transfer->Easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->Address.constData());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->Error);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Both the first request and every redirect are limited to http and https.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quorvane link check");
  // Returning 0 makes curl end a GET at its first body bytes with CURLE_WRITE_ERROR, which Done
  // accepts when a status came.
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &StopAtBody);
  if (get)
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  else
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (TimeOutMs > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(TimeOutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(TimeOutMs));
  } else {
    // With no limit asked for, the connect timeout is set as high as it goes rather than left to
    // curl's default.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(INT_MAX));
  }
  ++BusyHosts[transfer->Host];
  Active.push_back(transfer);
  ++Requests;
  curl_multi_add_handle(static_cast<CURLM*>(Multi), easy);
}

void LinkChecker::Step() {
  auto* multi = static_cast<CURLM*>(Multi);
  int running = 0;
  curl_multi_perform(multi, &running);
  // Taken out of curl first: a window told of a result may stop the check.
  std::vector<std::pair<Transfer*, CURLcode>> ended;
  int pending = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    ended.emplace_back(transfer, message->data.result);
  }
  // Every ended transfer leaves curl, Active and BusyHosts before any is reported. A Stop called
  // from a Checked handler therefore cannot free transfers this loop still holds.
  for (const auto& [transfer, code] : ended) {
    curl_multi_remove_handle(multi, transfer->Easy);
    Active.erase(std::find(Active.begin(), Active.end(), transfer));
    --BusyHosts[transfer->Host];
  }
  // Done may start a GET retry, which joins Active as a new transfer; the old handle is freed
  // either way.
  for (const auto& [transfer, code] : ended) {
    Done(transfer, code);
    curl_easy_cleanup(transfer->Easy);
    delete transfer;
  }
  StartWaiting();
  // The timer-active test keeps Finished from following a Stop.
  if (!Running() && Ticker.isActive()) {
    Ticker.stop();
    emit Finished();
  }
}

void LinkChecker::Done(Transfer* transfer, int result) {
  // A Stop from a window told of an earlier result in this step ends this one unheard.
  if (!Queued.contains(transfer->Url)) return;
  const auto code = CURLcode(result);
  long status = 0;
  curl_easy_getinfo(transfer->Easy, CURLINFO_RESPONSE_CODE, &status);
  // The cut-off body of a GET is no failure: the status had come.
  const bool answered = code == CURLE_OK || (transfer->Get && code == CURLE_WRITE_ERROR && status);
  // Some servers refuse HEAD (405, 501, sometimes 403 or 400), or hang up on it, but
  // serve the page to GET.
  const bool headRefused = answered ? status >= 400 && status != 404 && status != 410
                                    : code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR ||
                                          code == CURLE_WEIRD_SERVER_REPLY;
  // The address stays in Queued during the retry, so it is reported only once, while RequestsMade
  // counts both requests.
  if (!transfer->Get && headRefused) {
    Start(transfer->Url, true);
    return;
  }
  Result r;
  r.Url = transfer->Url;
  r.Status = answered ? int(status) : 0;
  r.UsedGet = transfer->Get;
  long redirects = 0;
  curl_easy_getinfo(transfer->Easy, CURLINFO_REDIRECT_COUNT, &redirects);
  r.Redirects = int(redirects);
  if (redirects > 0) {
    char* effective = nullptr;
    curl_easy_getinfo(transfer->Easy, CURLINFO_EFFECTIVE_URL, &effective);
    if (effective) r.FinalUrl = QString::fromUtf8(effective);
  }
  if (!answered) {
    if (code == CURLE_OPERATION_TIMEDOUT)
      r.Problem = QStringLiteral("No answer within %1 seconds").arg(TimeOutMs / 1000.0);
    else if (code == CURLE_TOO_MANY_REDIRECTS)
      r.Problem = QStringLiteral("Too many redirects");
    else
      r.Problem = transfer->Error[0] ? QString::fromUtf8(transfer->Error)
                                     : QString::fromUtf8(curl_easy_strerror(code));
  } else if (status >= 400 || status < 200) {
    const QString reason = ReasonOf(status);
    r.Problem = QStringLiteral("HTTP %1").arg(status) +
                (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
  } else {
    r.Ok = true;
  }
  Queued.remove(transfer->Url);
  Known.insert(r.Url, r);
  emit Checked(r);
}
