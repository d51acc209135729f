// Input checks: every kind at its boundaries, the stricter rules of the
// practice racecourse server, and the shipped moderation lists.
#include "common/validation.h"

#include <gtest/gtest.h>

using marvane::CheckInputText;
using marvane::CheckRules;

namespace {

struct Case {
  qint16 kind;
  const char* text;
  const char* expected;  // English message, "" when valid
};

void ExpectCases(const std::vector<Case>& cases, CheckRules rules) {
  for (const Case& c : cases)
    EXPECT_EQ(CheckInputText(QString::fromUtf8(c.text), c.kind, 2, rules), QString::fromUtf8(c.expected))
        << "kind " << c.kind << " text \"" << c.text << "\"";
}

const char* kBanned = "入力した単語に禁止語句が含まれています！」";

}  // namespace

TEST(CheckInputText, EveryKindAtItsBoundaries) {
  const QString bytes250(250, 'a');
  const std::vector<Case> cases = {
      // login ID: characters 4 to 16, letters and digits; the length is checked first
      {1, "", "Input Login ID !"},
      {1, "abc", "Login ID - Maximum 16 digit !"},
      {1, "ab12", ""},
      {1, "abcdefghij123456", ""},
      {1, "abc_defghij123456", "Login ID - Maximum 16 digit !"},
      {1, "ab_cd", "Login ID - character or number only !"},
      {1, "ＡＢＣＤ", "Login ID - character or number only !"},
      // owner name: name characters, banned words, 10 bytes
      {2, "", "Input member name !"},
      {2, "あいうえお", ""},
      {2, "あいうえおか", "Member Name - maximum 5 digit !"},
      {2, "abcdefghij", ""},
      {2, "abcdefghijk", "Member Name - maximum 5 digit !"},
      {2, "ab cd", "Member Name contains invalid symbol or words !"},
      {2, "ＡＢ", "Member Name contains invalid symbol or words !"},
      {2, "ab{c", ""},
      {2, "ばか", kBanned},
      {2, "Sex", kBanned},
      {2, "Sexy", ""},
      {2, "xfuckx", kBanned},
      // password: letters and digits first, then 4 to 8 characters
      {3, "", "Input password !"},
      {3, "ab_d", "Password - character or number Only !"},
      {3, "abc", "Password - minimum 3 digit !"},
      {3, "abcd", ""},
      {3, "abcd1234", ""},
      {3, "abcd12345", "Password - minimum 3 digit !"},
      // e-mail: 50 characters, a "." and an "@" in any order, no framing characters
      {4, "", "Input email address !"},
      {4, "ab@cd", "Invalid email address format !"},
      {4, "a.b@c", ""},
      {4, "a@b.c", ""},
      {4, "o'brien@mail.jp", "Email address contains invalid symbol !"},
      {4, "a{`@b.c", "Email address contains invalid symbol !"},
      // horse name: symbols, reserved phrases, banned horse names, katakana 2 to 9
      {5, "", "Input horse name !"},
      {5, "マーベラス", ""},
      {5, "ﾏｰﾍﾞﾗｽ", "Horse Name - maximum 9 digit !"},
      {5, "マ", "Horse Name - maximum 9 digit !"},
      {5, "アイウエオカキクケ", ""},
      {5, "アイウエオカキクケコ", "Horse Name - maximum 9 digit !"},
      {5, "new horse", "Horse Name - maximum 9 digit !"},
      {5, "NEW HORSE", "Horse Name contains invalid symbol or words !"},
      {5, "Computer Horse", "Horse Name contains invalid symbol or words !"},
      {5, "MarVane", "Horse Name contains invalid symbol or words !"},
      {5, "マ[ス", "Horse Name contains invalid symbol or words !"},
      {5, "マ\"ス", "Horse Name contains invalid symbol or words !"},
      {5, "マ~ス", "Horse Name contains invalid symbol or words !"},
      {5, "バカ", "Horse Name contains invalid symbol or words !"},
      {5, "バカウマ", ""},
      // group name: reserved phrases, the first English word, banned words, 16 bytes
      {6, "", "Input group name !"},
      {6, "ostrel club", "Group Name contains invalid symbol or words !"},
      {6, "OsTrEl", "Group Name contains invalid symbol or words !"},
      {6, "Game Master", "Group Name contains invalid symbol or words !"},
      {6, "fuck", "Group Name contains invalid symbol or words !"},
      {6, "bitches", "Group Name contains invalid symbol or words !"},
      {6, "NEW HORSE", "Group Name contains invalid symbol or words !"},
      {6, "new horse", ""},
      {6, "あいうえおかきく", ""},
      {6, "abcdefghijklmnopq", "Group Name - maximum 10 digit !"},
      // message: no framing characters, 250 bytes, empty is valid
      {7, "", ""},
      {7, "a[^b", "Input contents contains invalid symbol or words !"},
      {7, "it's", "Input contents contains invalid symbol or words !"},
      {7, "a{b`c", ""},
      {7, "a{`b", "Input contents contains invalid symbol or words !"},
      {7, "a`{b", ""},
      {7, "ばか", ""},
      {7, "a~|b", ""},
      // comment and race tip: the same characters, 20 and 50 bytes
      {8, "", ""},
      {8, "あいうえおかきくけこ", ""},
      {8, "あいうえおかきくけこa", "Input contents - maximum 10 digit !"},
      {8, "a^", "Input contents contains invalid symbol or words !"},
      {9, "a'", "Race tips contains invalid symbol or words !"},
      // race-chat phrase: full-width only, 10 bytes
      {10, "", ""},
      {10, "あいうえお", ""},
      {10, "あいうえお!", "Race tips - maximum 10 digit !"},
      {10, "あい!", "Race tips - maximum 10 digit !"},
      {10, "ｱｲｳｴｵｶ", "Race tips - maximum 10 digit !"},
      {10, "あいうえおか", "Race tips - maximum 10 digit !"},
      {10, "あ;", "Race tips contains invalid symbol or words !"},
      {10, "あ\"", "Race tips contains invalid symbol or words !"},
      {10, "あ~", "Race tips - maximum 10 digit !"},
      {10, "ばか", "Race tips contains invalid symbol or words !"},
      // kinds outside the table are never checked
      {0, "a'[^{`", ""},
      {11, "a'[^{`", ""},
  };
  ExpectCases(cases, CheckRules::Client);
  EXPECT_EQ(CheckInputText(bytes250, 7, 2, CheckRules::Client), "");
  EXPECT_EQ(CheckInputText(bytes250 + "a", 7, 2, CheckRules::Client), "Input contents - maximum 250 digit !");
  EXPECT_EQ(CheckInputText(QString(124, QChar(0x3042)) + "aa", 7, 2, CheckRules::Client), "");
  EXPECT_EQ(CheckInputText(QString(125, QChar(0x3042)) + "a", 7, 2, CheckRules::Client),
            "Input contents - maximum 250 digit !");
  EXPECT_EQ(CheckInputText(QString(50, 'a'), 9, 2, CheckRules::Client), "");
  EXPECT_EQ(CheckInputText(QString(51, 'a'), 9, 2, CheckRules::Client), "Race tips - maximum 50 digit !");
  EXPECT_EQ(CheckInputText(QString(50, 'a'), 4, 2, CheckRules::Client), "Invalid email address format !");
  EXPECT_EQ(CheckInputText(QString(47, 'a') + "@b.c", 4, 2, CheckRules::Client), "Email address - maximum 50 digit !");
}

TEST(CheckInputText, JapaneseMessages) {
  const std::vector<std::pair<qint16, const char*>> cases = {
      {1, "MARVANE IDを入力してください！"}, {2, "馬主名を入力してください！"},
      {3, "パスワードを入力してください！"}, {4, "メールアドレスを入力してください！"},
      {5, "馬名を入力してください！"},       {6, "組織名を入力してください！"},
  };
  for (const auto& [kind, message] : cases)
    EXPECT_EQ(CheckInputText("", kind, 1, CheckRules::Client), QString::fromUtf8(message)) << kind;
  EXPECT_EQ(CheckInputText("abc", 3, 1, CheckRules::Client),
            QString::fromUtf8("パスワードは半角英数4文字以上8文字以下です！"));
  EXPECT_EQ(CheckInputText("あ!", 10, 1, CheckRules::Client), QString::fromUtf8("１０文字以内です！"));
  EXPECT_EQ(CheckInputText("a'", 7, 1, CheckRules::Client),
            QString::fromUtf8("入力したメッセージに禁止された文字または記号が含まれています！"));
  EXPECT_EQ(CheckInputText("ばか", 2, 1, CheckRules::Client), QString::fromUtf8(kBanned));
}

TEST(CheckInputText, PracticeServerRulesAreStricter) {
  const std::vector<Case> cases = {
      // free texts are held to the race-chat characters and the banned words
      {7, "ばか", "Input contents contains invalid symbol or words !"},
      {7, "a|b", "Input contents contains invalid symbol or words !"},
      {7, "a~b", "Input contents contains invalid symbol or words !"},
      {7, "a^b", ""},
      {7, "hello", ""},
      {8, "a,b", "Input contents contains invalid symbol or words !"},
      {9, "a;b", "Race tips contains invalid symbol or words !"},
      // mode 3 (e-mail) runs the banned words too
      {4, "fuck@mail.jp", "Email address contains invalid symbol !"},
      // race-chat phrases also refuse the tilde
      {10, "あ~", "Race tips contains invalid symbol or words !"},
      // the other kinds are unchanged
      {5, "マーベラス", ""},
      {1, "abc", "Login ID - Maximum 16 digit !"},
  };
  ExpectCases(cases, CheckRules::PracticeServer);
  EXPECT_EQ(CheckInputText("fuck@mail.jp", 4, 2, CheckRules::Client), "");
  EXPECT_TRUE(marvane::CheckInputChars("a~b", 3, CheckRules::Client));
  EXPECT_FALSE(marvane::CheckInputChars("a{`b", 3, CheckRules::PracticeServer));
}

TEST(CharacterChecks, CodesOfTheCodePage) {
  struct CharCase {
    const char* text;
    bool name;
    bool katakana;
  };
  const CharCase cases[] = {
      {"0", true, false},   {"/", false, false}, {":", false, false}, {"@", false, false},  {"A", true, false},
      {"Z", true, false},   {"[", false, false}, {"`", false, false}, {"a", true, false},   {"{", true, false},
      {"~", true, false},   {"ｱ", true, false},  {"ー", true, true},  {"、", false, false}, {"０", false, false},
      {"Ａ", false, false}, {"ぁ", true, false}, {"ん", true, false}, {"ァ", true, true},   {"ヶ", true, true},
      {"ヴ", true, true},   {"Α", false, true},  // the katakana range runs on to 0x839F
      {"①", false, false},  {"亜", true, false}, {"😀", false, false}, {" ", false, false},  {"\t", false, false},
  };
  for (const CharCase& c : cases) {
    EXPECT_EQ(marvane::IsNameChars(QString::fromUtf8(c.text)), c.name) << c.text;
    EXPECT_EQ(marvane::IsAllKatakana(QString::fromUtf8(c.text)), c.katakana) << c.text;
  }
  EXPECT_TRUE(marvane::IsNameChars(""));
  EXPECT_FALSE(marvane::IsAllKatakana(""));
  EXPECT_FALSE(marvane::IsAllKatakana(QString::fromUtf8("マーベラスa")));

  EXPECT_EQ(marvane::GetAnsiLength(""), 0);
  EXPECT_EQ(marvane::GetAnsiLength("abc"), 3);
  EXPECT_EQ(marvane::GetAnsiLength(QString::fromUtf8("あｱ")), 3);
  EXPECT_EQ(marvane::GetAnsiLength(QString::fromUtf8("Ⅰ～")), 4);
  EXPECT_EQ(marvane::GetAnsiLength(QString::fromUtf8("😀")), 1);
}

namespace {

enum class Script { Katakana, Hiragana, Kanji, Mixed, Latin, Other };

Script ScriptOf(const QString& word) {
  bool katakana = false, hiragana = false, kanji = false, latin = false;
  for (const QChar c : word) {
    const ushort u = c.unicode();
    if ((u >= 0x30A0 && u <= 0x30FF))
      katakana = true;
    else if (u >= 0x3040 && u <= 0x309F)
      hiragana = true;
    else if (u >= 0x4E00 && u <= 0x9FFF)
      kanji = true;
    else if (c.isLetter() && u < 0x80)
      latin = true;
    else
      return Script::Other;
  }
  if (latin) return katakana || hiragana || kanji ? Script::Other : Script::Latin;
  if (kanji && (katakana || hiragana)) return Script::Mixed;
  if (kanji) return Script::Kanji;
  if (katakana && hiragana) return Script::Other;
  return katakana ? Script::Katakana : Script::Hiragana;
}

}  // namespace

TEST(BannedWords, ShippedListsHaveTheirGroups) {
  const marvane::BannedWordLists& lists = marvane::BannedWords();
  ASSERT_EQ(lists.english.size(), 4);
  int withBlank = 0;
  for (const QString& w : lists.english) {
    EXPECT_EQ(w, w.toUpper());
    withBlank += w.contains(' ') ? 1 : 0;
  }
  EXPECT_EQ(withBlank, 1);

  ASSERT_EQ(lists.exact.size(), 117);
  std::map<Script, int> counts;
  int lowerLatin = 0;
  for (const QString& w : lists.exact) {
    const Script s = ScriptOf(w);
    ++counts[s];
    if (s == Script::Latin && w == w.toLower()) ++lowerLatin;
    if (s == Script::Latin && w != w.toLower()) {
      EXPECT_EQ(w.size(), 2) << w.toStdString();
    }
  }
  EXPECT_EQ(counts[Script::Katakana], 42);
  EXPECT_EQ(counts[Script::Kanji], 32);
  EXPECT_EQ(counts[Script::Hiragana], 26);
  EXPECT_EQ(counts[Script::Mixed], 13);
  EXPECT_EQ(counts[Script::Latin], 4);
  EXPECT_EQ(lowerLatin, 3);

  ASSERT_EQ(lists.upper.size(), 1);
  EXPECT_EQ(lists.upper.first().size(), 3);
  ASSERT_EQ(lists.horse.size(), 55);
  for (const QString& w : lists.horse) EXPECT_TRUE(marvane::IsAllKatakana(w)) << w.toStdString();
}

TEST(BannedWords, EachListMatchesByItsOwnRule) {
  const marvane::BannedWordLists& lists = marvane::BannedWords();
  // English words: anywhere in the text, in any case
  for (const QString& w : lists.english) {
    EXPECT_FALSE(marvane::CheckBannedWords("xx" + w.toLower() + "yy")) << w.toStdString();
  }
  // Listed words: only the whole text, exactly as typed
  for (const QString& w : lists.exact) {
    EXPECT_FALSE(marvane::CheckBannedWords(w)) << w.toStdString();
    EXPECT_TRUE(marvane::CheckBannedWords(w + QString::fromUtf8("号"))) << w.toStdString();
  }
  EXPECT_TRUE(marvane::CheckBannedWords("MANKO"));  // listed in lower case only
  // The upper-cased word: the whole text in any case, not as a part
  const QString upper = lists.upper.first();
  EXPECT_FALSE(marvane::CheckBannedWords(upper.toLower()));
  EXPECT_TRUE(marvane::CheckBannedWords("a" + upper));
  // Horse words: the whole name
  for (const QString& w : lists.horse) {
    EXPECT_FALSE(marvane::CheckBannedHorseWords(w)) << w.toStdString();
    EXPECT_TRUE(marvane::CheckBannedHorseWords(w + QString::fromUtf8("ス"))) << w.toStdString();
  }
  // A double quote is refused outright
  EXPECT_FALSE(marvane::CheckBannedWords("a\"b"));
  EXPECT_TRUE(marvane::CheckBannedWords(""));
}

// A box's text is refused exactly when its key filter could not have let it
// in key by key (a paste went around the filter), with the field's own message
// where that names the fault, else the box's.
TEST(CheckBoxText, RefusesWhatTheKeysWouldNotHaveLetIn) {
  using marvane::BoxChars;
  using marvane::BoxRule;
  const BoxRule loginId{16, BoxChars::Alphanumeric, false, marvane::kLoginId};
  const BoxRule password{8, BoxChars::Alphanumeric, false, marvane::kPassword};
  const BoxRule ownerName{10, BoxChars::Any, true, marvane::kOwnerName};
  const BoxRule groupName{10, BoxChars::Any, false, marvane::kGroupName};
  const BoxRule email{50, BoxChars::Any, false, marvane::kEmail};
  const BoxRule bid{7, BoxChars::Amount};
  const struct {
    const BoxRule& rule;
    qint16 language;
    const char* text;
    const char* expected;  // "" when the keys could have let it in
  } cases[] = {
      {loginId, 1, "ab[^cd", "MARVANE IDは英数半角のみです！"},
      {loginId, 2, "ab[^cd", "Login ID - character or number only !"},
      {loginId, 1, "abcdefghij123456", ""},
      {loginId, 1, "abc", ""},  // short, but typed key by key: the login's own checks judge it
      {loginId, 1, "abcdefghij1234567", "MARVANE IDは英数半角4文字以上16文字以下です！"},
      {loginId, 1, " ab12", "MARVANE IDは英数半角のみです！"},
      {password, 1, "pw 1234", "パスワードは半角英数のみです！"},
      {password, 1, "secret12", ""},
      {ownerName, 1, "あいうえお", ""},
      {ownerName, 1, "abcdefghiあ", ""},  // the tenth byte went in while nine were there
      {ownerName, 1, "あいうえおか", "馬主名は全角5文字以内です！"},
      {groupName, 1, "ABCDEFGHIJ", ""},
      {groupName, 1, "ABCDEFGHIJKL", "10文字以内で入力してください！"},
      {groupName, 2, "ABCDEFGHIJKL", "Input contents - maximum 10 digit !"},
      {email, 1, "a\tb@example.jp", "入力できない文字が含まれています！"},
      {email, 1, "ab@example.jp", ""},
      {bid, 1, "300", ""},
      {bid, 1, "3.0.0", ""},  // the keys let it in: the bid's own check judges it
      {bid, 1, "1234567", ""},
      {bid, 1, "00000300", "7文字以内で入力してください！"},
      {bid, 1, "1000.000", "7文字以内で入力してください！"},
      {bid, 1, "3[^00", "半角数字と「.」のみ入力できます！"},
      {bid, 2, "3e2", "Number only !"},
      {bid, 1, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(marvane::CheckBoxText(QString::fromUtf8(c.text), c.rule, c.language), QString::fromUtf8(c.expected))
        << c.text;
}
