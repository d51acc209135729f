// The client's global state holds two kinds of value only: the member's own
// data (money, e-tickets, horses, group, login, settings, lobby), which every
// window rightly shares, and the windows' bookkeeping (the active window, the
// race window's flags, the wait box, the requests in flight). What one
// request, reply, window, selection or race is about belongs to that request's
// note, that window or that race: a slot of it here is where a late reply and a
// window opened since, or two windows of one kind, meet.
//
// Every field of the state is read from its headers and must be in the table
// below with its kind, so that a new shared slot cannot come in unseen.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace {

enum class Kind {
  MemberData,   // the member's own data, written only by the replies that carry it
  Bookkeeping,  // what the windows and the dispatcher keep about themselves
  AboutOne,     // what one request, reply, window, selection or race is about: not for the shared state
};

struct Owned {
  const char* path;  // a field of ClientState, or of a structure it holds ("Lobby.Members")
  Kind kind;
  // For a structure listed whole, the fields it declares: one added to it is seen here.
  const char* fields = nullptr;
};

// A path names the field whole: a structure listed here is not looked into, and the fields it
// declares are named with it, so that a slot added inside it is not taken in with it unseen.
const Owned kFields[] = {
    {"LanguageMode", Kind::MemberData},
    {"Member", Kind::MemberData,
     "UserNo UserName PaidMember UserGrade UserGroupNo UserGroupName UserGroupRole UserMoney UserCoin UserSilk "
     "UserG1Wins UserG2Wins UserG3Wins UserJockeyPoint UserFirsts UserSeconds UserThirds UserFourths UserUnplaced "
     "MaxManagedHorses LoginID UserPassword"},
    {"LoginNotice", Kind::MemberData},
    {"WebAddress", Kind::MemberData},
    {"Servers", Kind::MemberData,
     "InfoServerHost InfoServerPort LobbyServerHost LobbyServerPort LobbyServerAux HorseServerHost HorseServerPort "
     "GroupServerHost GroupServerPort PreRunServerHost PreRunServerPort AuctionServerHost AuctionServerPort "
     "CupServerHost CupServerPort RaceInfoServerHosts RaceInfoServerPorts ViewerServerHosts ViewerServerPorts "
     "RacingServerHosts RacingServerPorts BetServerHosts BetServerPorts OtherRaceServerHosts OtherRaceServerPorts"},
    {"OwnedHorses", Kind::MemberData, "Horses HorseCount"},
    // The practice course the member last tried, offered again in this run of the program.
    {"PreRun.LastPracticeHost", Kind::MemberData},
    {"PreRun.LastPracticePort", Kind::MemberData},
    {"HorseRunOpen", Kind::Bookkeeping},
    {"ActiveFormName", Kind::Bookkeeping},
    {"RaceMode", Kind::Bookkeeping},
    // The built-in login endpoint, and where the login connection stands.
    {"LoginServerHost", Kind::MemberData},
    {"LoginServerPort", Kind::MemberData},
    {"LoginProgress", Kind::Bookkeeping},
    {"RegistrationPending", Kind::Bookkeeping},
    // The settings read from the files beside the program.
    {"ISPID", Kind::MemberData},
    {"PayLink", Kind::MemberData},
    {"RaceChatPhrases", Kind::MemberData},
    {"GraphicsQuality", Kind::MemberData},
    {"Wait", Kind::Bookkeeping, "WaitSocket WaitHost WaitPort WaitFirstTick WaitConnectState WaitCaption"},
    {"Lobby.LobbyId", Kind::MemberData},
    {"Lobby.LobbyName", Kind::MemberData},
    {"Lobby.Members", Kind::MemberData},
    {"Lobby.ReplyCount", Kind::Bookkeeping},
    {"Group.GroupFund", Kind::MemberData},
    // A bet or collection under way: its buttons send nothing more until its wait ends.
    {"Betting.Sending", Kind::Bookkeeping},
    // The member's requests in flight, each with its own note.
    {"Requests", Kind::Bookkeeping, "notes_"},
};

// Moved by the work in flight: each of these goes to its request's note, its
// window or its race object. Take a field off this list as its move lands.
const char* const kMovingElsewhere[] = {
    "Session.Race",
    "Session.RaceClassMark",
    "Session.View",
    "Session.Queues",
    "Session.Result",
    "Session.OwnGateNo",
    "Session.FollowRunner",
    "Session.StartRunPending",
    "Session.StartCountdown",
    "Session.Replay",
    "Card.Header",
};

// ---- Reading the fields from the headers ----

struct Declared {
  QString type;
  QString name;
};
using Structures = std::map<QString, std::vector<Declared>>;

QString WithoutComments(const QString& text) {
  static const QRegularExpression comments(QStringLiteral("//[^\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  return QString(text).remove(comments);
}

// Where the bracket opened at `open` closes.
qsizetype Closing(const QString& text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return text.size();
}

// The statement split at the commas outside its brackets, its initialisers left out.
QStringList Declarators(const QString& statement) {
  QStringList parts{QString()};
  int depth = 0;   // inside the <>, () or [] of a type or an initialiser
  int braces = 0;  // inside a brace initialiser
  bool initialiser = false;
  for (const QChar c : statement) {
    if (c == '{' || c == '}') {
      braces += c == '{' ? 1 : -1;
      continue;
    }
    if (braces > 0) continue;
    if (c == '<' || c == '(' || c == '[') ++depth;
    if (c == '>' || c == ')' || c == ']') --depth;
    if (depth == 0 && c == ',') {
      parts << QString();
      initialiser = false;
      continue;
    }
    if (depth == 0 && c == '=') initialiser = true;
    if (!initialiser) parts.last() += c;
  }
  return parts;
}

// The data members one statement of a structure's body declares; none for a
// function, a type, an alias or an access label.
std::vector<Declared> DataMembers(QString statement) {
  static const QRegularExpression label(QStringLiteral("^\\s*(public|private|protected)\\s*:"));
  while (statement.contains(label)) statement.remove(label);
  statement = statement.simplified();
  static const QRegularExpression notData(
      QStringLiteral("^(using|typedef|template|static|friend|enum|struct|class|static_assert|constexpr|inline|explicit|"
                     "virtual|~)\\b"));
  if (statement.isEmpty() || statement.contains(notData) || statement.contains(QStringLiteral("operator"))) return {};
  const qsizetype call = statement.indexOf('(');
  const qsizetype assign = statement.indexOf('=');
  if (call >= 0 && (assign < 0 || call < assign)) return {};  // a function
  std::vector<Declared> members;
  QString type;
  static const QRegularExpression first(QStringLiteral("^(.*\\S)\\s+(\\w+)$"));
  for (const QString& part : Declarators(statement)) {
    const QString declarator = part.simplified();
    if (members.empty()) {
      const QRegularExpressionMatch m = first.match(declarator);
      if (!m.hasMatch()) return {};
      type = m.captured(1).trimmed();
      members.push_back({type, m.captured(2)});
    } else {
      members.push_back({type, QString(declarator).remove('*').remove('&').trimmed()});
    }
  }
  return members;
}

void ReadStructures(const QString& source, Structures& into) {
  const QString text = WithoutComments(source);
  static const QRegularExpression head(
      QStringLiteral("\\b(?:struct|class)\\s+(\\w+)\\s*(?::\\s*(?:public\\s+)?([\\w:]+))?\\s*\\{"));
  for (auto it = head.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype open = m.capturedEnd() - 1;
    const QString body = text.mid(open + 1, Closing(text, open) - open - 1);
    std::vector<Declared> fields;
    if (!m.captured(2).isEmpty()) {
      const auto base = into.find(m.captured(2).section(QStringLiteral("::"), -1));
      if (base != into.end()) fields = base->second;
    }
    QString statement;
    int depth = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
      const QChar c = body[i];
      if (c == '{') ++depth;
      if (c == '}') --depth;
      if (depth == 0 && c == ';') {
        for (Declared& d : DataMembers(statement)) fields.push_back(std::move(d));
        statement.clear();
        continue;
      }
      statement += c;
      // A function's body ends its declaration without a semicolon.
      if (depth == 0 && c == '}') {
        const QString next = body.mid(i + 1).trimmed();
        if (!next.startsWith(';') && !next.startsWith(',')) statement.clear();
      }
    }
    into[m.captured(1)] = std::move(fields);
  }
}

Structures StateStructures() {
  Structures structures;
  const QDir folder(QStringLiteral(MARVANE_SOURCE_DIR "/client/state"));
  for (const QString& name : folder.entryList({QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
    QFile header(folder.filePath(name));
    if (header.open(QIODevice::ReadOnly)) ReadStructures(QString::fromUtf8(header.readAll()), structures);
  }
  return structures;
}

// Every field of the state by its path, down to the fields a listed path names whole.
// A structure listed whole is kept in `whole` with the names of the fields it declares.
void Walk(const Structures& structures, const QString& structure, const QString& prefix,
          const std::set<QString>& listed, QStringList& found, std::map<QString, QString>& whole) {
  for (const Declared& field : structures.at(structure)) {
    const QString path = prefix + field.name;
    const QString type = QString(field.type).remove(QStringLiteral("marvane::"));
    const bool structured = structures.contains(type) && !structures.at(type).empty();
    if (!listed.contains(path) && structured) {
      Walk(structures, type, path + '.', listed, found, whole);
      continue;
    }
    if (structured) {
      QStringList names;
      for (const Declared& inner : structures.at(type)) names << inner.name;
      whole[path] = names.join(' ');
    }
    found << path;
  }
}

TEST(StateOwners, EveryFieldOfTheClientStateIsTheMembersDataOrTheWindowsBookkeeping) {
  std::set<QString> listed, moving;
  for (const Owned& owned : kFields) {
    listed.insert(QString::fromLatin1(owned.path));
    EXPECT_NE(owned.kind, Kind::AboutOne)
        << owned.path << " says what one request, window or race is about: it belongs in that request's note "
        << "(client/state/request_notes.h), that window or that race, not in the shared state";
  }
  for (const char* path : kMovingElsewhere) {
    listed.insert(QString::fromLatin1(path));
    moving.insert(QString::fromLatin1(path));
  }
  const Structures structures = StateStructures();
  ASSERT_TRUE(structures.contains(QStringLiteral("ClientState")));
  QStringList found;
  std::map<QString, QString> whole;
  Walk(structures, QStringLiteral("ClientState"), {}, listed, found, whole);
  for (const Owned& owned : kFields) {
    const auto it = whole.find(QString::fromLatin1(owned.path));
    const QString named = owned.fields ? QString::fromLatin1(owned.fields) : QString();
    if (it != whole.end())
      EXPECT_EQ(named.toStdString(), it->second.toStdString())
          << owned.path << " is listed whole: a field added to it is the member's own data, the windows' "
          << "bookkeeping, or a value of one request, window or race that belongs there instead";
    else
      EXPECT_TRUE(named.isEmpty()) << owned.path << " names fields but is no structure of the state";
  }
  EXPECT_GE(found.size(), 20);  // the headers were read at all
  for (const QString& path : found)
    EXPECT_TRUE(listed.contains(path)) << path.toStdString()
                                       << " is in no list: the member's own data, the windows' bookkeeping, "
                                          "or a value of one request, window or race that belongs there instead";
  for (const QString& path : listed) {
    if (found.contains(path)) continue;
    if (moving.contains(path))
      ADD_FAILURE() << path.toStdString() << " has moved: take it off kMovingElsewhere";
    else
      ADD_FAILURE() << path.toStdString() << " is listed but is no field of the state";
  }
}

// The reading sees every kind of declaration the state's headers use, and no more.
TEST(StateOwners, TheHeadersAreReadFieldByField) {
  Structures structures;
  ReadStructures(QStringLiteral(R"(
    struct Base { int Inherited = 0; };
    // struct Commented { int Hidden; };
    struct Sample : Base {
      using Alias = std::array<QString, 3>;
      enum class Mode { A, B };
      std::array<double, 4> First{}, Second{}, Third{};  // lines 1..3
      qint32 SireID = 0, DamID = 0;
      QString Text = QStringLiteral("S");
      std::map<const platform::Winsock*, qint16> Asked;
      void Clear(int runner);
      bool operator==(const Sample&) const = default;
      int Inline() const { return 1; }
      QPointer<platform::Winsock> Socket;
     public:
      /* a note */ Alias Texts;
      struct Nested { int Inner; };
    };
  )"),
                 structures);
  QStringList names, types;
  for (const Declared& d : structures.at(QStringLiteral("Sample"))) {
    names << d.name;
    types << d.type;
  }
  EXPECT_EQ(names.join(' ').toStdString(), "Inherited First Second Third SireID DamID Text Asked Socket Texts");
  ASSERT_EQ(types.size(), 10);
  EXPECT_EQ(types.at(3).toStdString(), "std::array<double, 4>");
  EXPECT_EQ(types.at(7).toStdString(), "std::map<const platform::Winsock*, qint16>");
  EXPECT_FALSE(structures.contains(QStringLiteral("Commented")));
  ASSERT_TRUE(structures.contains(QStringLiteral("Nested")));
}

}  // namespace
