// The property of windows opened while their service is busy runs every window
// that asks for itself as it opens or activates: the client's sources are read
// for such windows, and one the property does not name fails here.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

#include "tests/support/opened_while_busy.h"
#include "tests/support/source_files.h"

namespace {

// Windows that ask for themselves whose service no other window or connection reaches: the lobby
// window holds the lobby's one connection from its first activation to the session's end, so
// nothing of that service can be pending when it asks.
const std::map<QString, const char*> kAloneOnTheirService = {
    {"frmMemberList", "the lobby's own connection"},
};

// The body of the function whose opening brace is at open, braces matched.
QString BodyFrom(const QString& text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return text.mid(open, i - open + 1);
  }
  return text.mid(open);
}

// The body without what it only hands on to run later, its signal connections and its lambdas:
// what a control does when pressed is not what opening does.
QString WithoutCallbacks(QString body) {
  const QRegularExpression callback(
      QStringLiteral(R"(\bconnect(\()|\[[\w&=, *]*\]\s*(?:\([^()]*\))?\s*(?:->\s*[\w:<>]+\s*)?(\{))"));
  for (auto m = callback.match(body); m.hasMatch(); m = callback.match(body, m.capturedStart())) {
    const QChar open = m.captured(1).isEmpty() ? '{' : '(';
    const QChar close = open == '(' ? ')' : '}';
    int depth = 0;
    qsizetype end = m.capturedEnd() - 1;
    for (; end < body.size(); ++end) {
      if (body[end] == open) ++depth;
      if (body[end] == close && --depth == 0) break;
    }
    body.remove(m.capturedStart(), end - m.capturedStart() + 1);
  }
  return body;
}

// Each class's member functions in the client's sources, by name, with their bodies.
std::map<QString, std::map<QString, QString>> MemberFunctions() {
  std::map<QString, std::map<QString, QString>> classes;
  const QRegularExpression definition(QStringLiteral(R"(\n(?:[\w:<>*& ]+ )?(\w+)::(~?\w+)\([^;{]*\)[^;{]*\{)"));
  for (const testsupport::SourceFile& source : testsupport::SourceFiles({"client"}, {"*.cpp"})) {
    const QString& text = source.text;
    for (auto match = definition.globalMatch(text); match.hasNext();) {
      const QRegularExpressionMatch m = match.next();
      classes[m.captured(1)][m.captured(2)] += WithoutCallbacks(BodyFrom(text, m.capturedEnd() - 1));
    }
  }
  return classes;
}

// The windows whose opening (construction, load, showing or activation) sends a request, itself or
// through another member function of its class.
std::set<QString> WindowsThatAskAsTheyOpen() {
  const QRegularExpression sends(QStringLiteral(
      R"(\b(Send|SendHeld|ConnectAndWait|WaitForReply|SendWithEnd|AskInServiceTurn|AskOwnData)\s*\(|(->|\.)Ask\()"));
  std::set<QString> windows;
  for (const auto& [type, functions] : MemberFunctions()) {
    std::set<QString> sending;
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [name, body] : functions) {
        if (sending.contains(name)) continue;
        bool asks = sends.match(body).hasMatch();
        for (const QString& other : sending) asks = asks || body.contains(QRegularExpression("\\b" + other + "\\("));
        if (asks) grew = sending.insert(name).second;
      }
    }
    for (const QString& opening :
         {type, QStringLiteral("Form_Activate"), QStringLiteral("Form_ShownWithoutActivation"),
          QStringLiteral("showEvent"), QStringLiteral("FormLoad"), QStringLiteral("Form_Load")})
      if (sending.contains(opening)) windows.insert(type);
  }
  return windows;
}

TEST(OpeningRequestsCover, EveryWindowThatAsksAsItOpensRunsInTheOpenedWhileBusyProperty) {
  const std::set<QString> found = WindowsThatAskAsTheyOpen();
  // The scan sees the windows known to ask for themselves at all.
  for (const char* known : {"frmUserInfo", "frmUserGroup", "frmLeaderUserQuit", "frmFastRecord", "frmMemberList"})
    EXPECT_TRUE(found.contains(QString::fromLatin1(known))) << known;
  for (const QString& window : found)
    EXPECT_TRUE(testsupport::OpeningWindowFolders().contains(window) || kAloneOnTheirService.contains(window))
        << window.toStdString() << " asks for itself as it opens and is not in the property";
}

}  // namespace
