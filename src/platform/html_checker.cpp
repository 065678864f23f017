#include "platform/html_checker.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <climits>
#include <memory>

namespace {

Bool TIDY_CALL Collect(TidyMessage message) {
  auto* check = static_cast<HtmlCheck*>(tidyGetAppData(tidyGetMessageDoc(message)));
  HtmlProblem problem;
  switch (tidyGetMessageLevel(message)) {
    case TidyInfo:
      problem.Level = HtmlProblem::Severity::Info;
      break;
    case TidyWarning:
    case TidyAccess:
      problem.Level = HtmlProblem::Severity::Warning;
      break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
      problem.Level = HtmlProblem::Severity::Error;
      break;
    default:
      return no;  // the summary and the library's advice, not about the page
  }
  problem.Line = tidyGetMessageLine(message);
  problem.Column = tidyGetMessageColumn(message);
  problem.Message = QString::fromUtf8(tidyGetMessage(message));
  check->Problems.push_back(std::move(problem));
  return no;  // nothing printed
}

const char* TidyEncodingName(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::Windows1252:
      return "win1252";
    case PageEncoding::Ascii:
      return "ascii";
    case PageEncoding::Utf8:
    case PageEncoding::Utf8Bom:
      break;
  }
  return "utf8";
}

}  // namespace

HtmlCheck CheckHtml(const QByteArray& page, PageEncoding encoding) {
  HtmlCheck check;
  std::unique_ptr<std::remove_pointer_t<TidyDoc>, void (*)(TidyDoc)> doc(tidyCreate(), tidyRelease);
  tidySetAppData(doc.get(), &check);
  tidySetMessageCallback(doc.get(), Collect);
  // Whatever the library would print goes into a buffer nobody reads.
  TidyBuffer errors;
  tidyBufInit(&errors);
  tidySetErrorBuffer(doc.get(), &errors);
  tidyOptSetBool(doc.get(), TidyQuiet, yes);
  tidyOptSetBool(doc.get(), TidyShowWarnings, yes);
  tidyOptSetBool(doc.get(), TidyShowInfo, yes);
  tidyOptSetInt(doc.get(), TidyShowErrors, INT_MAX);
  // Columns count characters: a tab is one, as in the editor.
  tidyOptSetBool(doc.get(), TidyKeepTabs, yes);
  tidySetInCharEncoding(doc.get(), TidyEncodingName(encoding));

  // The library counts lines at a lone CR (old Mac line ends) but carries the column on
  // across it; a copy with LF in its place reads with the same lines and right columns.
  QByteArray bytes = page;
  for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', cr + 1))
    if (cr + 1 == bytes.size() || bytes.at(cr + 1) != '\n') bytes[cr] = '\n';

  TidyBuffer input;
  tidyBufInit(&input);
  tidyBufAttach(&input, reinterpret_cast<byte*>(bytes.data()), uint(bytes.size()));
  const int status = tidyParseBuffer(doc.get(), &input);
  if (status >= 0) {
    // As the library's own checker does: repair the tree in memory, then run its
    // diagnostics; no output document is written.
    tidyCleanAndRepair(doc.get());
    tidyRunDiagnostics(doc.get());
  } else {
    check.Failure = QStringLiteral("HTML Tidy could not read the page (status %1).").arg(status);
  }
  tidyBufDetach(&input);
  tidyBufFree(&errors);
  return check;
}
