/*
 * Holds the membership terms in Japanese and English as static tables of UTF-8 literals and turns
 * the chosen one into list lines. MemberTermsLines picks a table and converts each string. Only
 * the introduction and the article texts are cut by Wrap to the table's width. The title, headings
 * and closing lines go in whole, and empty lines separate the articles and the closing.
 */
#include "client/login/member_terms.h"

#include <array>

namespace marvane {
namespace {

// The heading is added as one line and never wrapped; only the text is.
struct Article {
  const char* heading;
  const char* text;
};

struct Terms {
  const char* title;
  const char* introduction;
  // The array's size is kMemberTermsArticles, so a table with more articles than that fails to
  // compile.
  std::array<Article, kMemberTermsArticles> articles;
  // Four lines added unwrapped after one empty line.
  std::array<const char*, 4> closing;
  // Counted in QString UTF-16 units; every character here fits in one unit, so 26 Japanese
  // characters make one line.
  int width;  // characters per list line
};

// The Japanese texts have no spaces, so Wrap cuts them at exactly 26 characters: a 30-character
// paragraph gives lines of 26 and 4.
const Terms kJapanese = {
    "MARVANE 会員規約",
    "この規約は、MARVANE運営事務局（以下「運営者」）が提供するオンライン競馬ゲーム「MARVANE」（以下「本ゲーム」）の"
    "利用について定めるものです。会員登録を行った方は、この規約のすべてに同意したものとみなします。",
    {{
        {"第1条（適用）", "この規約は、本ゲームに関する運営者と会員との間のすべての関係に適用されます。"},
        {"第2条（会員）",
         "会員とは、この規約に同意し、運営者の定める手続きにより会員登録を行い、運営者がこれを認めた個人をいいます。"},
        {"第3条（登録）",
         "会員登録を希望する方は、正確な情報を入力するものとします。虚偽の情報による登録は認められません。"},
        {"第4条（MARVANE IDとパスワード）",
         "会員は、MARVANE IDとパスワードを自己の責任で管理し、第三者に使用させ、貸与し、譲渡してはなりません。"},
        {"第5条（登録情報の変更）",
         "登録情報に変更があった場合、会員は本ゲームの手続きにより速やかに変更するものとします。"},
        {"第6条（有料会員）",
         "有料会員の料金と支払方法は、運営者が別に定めます。支払済みの料金は、法令に定める場合を除き返金しません。"},
        {"第7条（ゲーム内の財産）",
         "本ゲームの資金、馬、E-チケットその他のゲーム内の財産は、本ゲームの中でのみ使用できるものであり、"
         "現金その他の財産と交換することはできません。"},
        {"第8条（馬の所有）", "会員が所有できる馬の数は、運営者の定める上限までとします。"},
        {"第9条（レース）",
         "レースの結果は、本ゲームの競走の仕組みにより決まります。通信の状態による結果の違いについて、"
         "運営者は責任を負いません。"},
        {"第10条（馬券）", "本ゲームの馬券はゲーム内の資金でのみ購入でき、払戻しもゲーム内の資金で行われます。"},
        {"第11条（チャットとメッセージ）",
         "会員は、チャットやメッセージで他の会員を中傷し、不快にさせる発言をしてはなりません。"},
        {"第12条（馬主グループ）", "馬主グループの資金は、グループの規則に従い、リーダーの責任で管理されます。"},
        {"第13条（オークション）", "オークションで成立した取引は、取り消すことができません。"},
        {"第14条（禁止事項）",
         "会員は、不正なプログラムの使用、複数の会員登録、ゲーム内の財産の売買、その他運営を妨げる行為を"
         "してはなりません。"},
        {"第15条（利用停止）",
         "会員がこの規約に違反した場合、運営者は予告なくその会員の利用を停止し、または登録を取り消すことができます。"},
        {"第16条（退会）", "会員は、運営者の定める手続きにより、いつでも退会することができます。"},
        {"第17条（個人情報）",
         "運営者は、会員の個人情報を本ゲームの運営のためにのみ使用し、法令に基づく場合を除き第三者に開示しません。"},
        {"第18条（サービスの変更）", "運営者は、会員への通知により、本ゲームの内容を変更することができます。"},
        {"第19条（サービスの中断）",
         "保守、障害その他やむを得ない事情がある場合、運営者は本ゲームを一時的に中断することができます。"},
        {"第20条（サービスの終了）",
         "運営者は、相当の期間をおいて会員に通知したうえで、本ゲームの提供を終了することができます。"},
        {"第21条（免責）",
         "運営者は、本ゲームの利用により会員に生じた損害について、運営者の故意または重大な過失による場合を除き、"
         "責任を負いません。"},
        {"第22条（著作権）", "本ゲームの画像、音声、文章その他の著作物の権利は、運営者に帰属します。"},
        {"第23条（規約の変更）", "運営者は、この規約を変更することがあります。変更後の規約は本ゲームで告知します。"},
        {"第24条（準拠法と管轄）",
         "この規約は日本法に従って解釈され、本ゲームに関する紛争は運営者の所在地を管轄する裁判所を"
         "第一審の専属的合意管轄裁判所とします。"},
    }},
    {"〒100-0000 東京都千代田区丸場一丁目1番1号", "MARVANE運営事務局", "2026年1月1日 改定", "以上"},
    26,
};

// The English lines are twice as wide (52) and break at spaces.
const Terms kEnglish = {
    "MARVANE Membership Terms",
    "These terms govern the use of the online horse-racing game MARVANE (the \"Game\") provided by the MARVANE "
    "operations office (the \"Operator\"). By registering as a member you agree to all of these terms.",
    {{
        {"Article 1 (Scope)", "These terms apply to every relation between the Operator and a member about the Game."},
        {"Article 2 (Members)",
         "A member is a person who agrees to these terms, registers by the Operator's procedure and is accepted by "
         "the Operator."},
        {"Article 3 (Registration)",
         "Whoever registers enters true information. A registration with false information is not accepted."},
        {"Article 4 (MARVANE ID and password)",
         "A member keeps the MARVANE ID and password safe and never lets another person use, borrow or take them."},
        {"Article 5 (Changes of registered data)",
         "A member who has new registered data changes it without delay through the Game."},
        {"Article 6 (Paid membership)",
         "Fees and ways of payment of paid membership are set by the Operator. Fees paid are not refunded except "
         "where the law requires it."},
        {"Article 7 (Property in the Game)",
         "Money, horses, e-tickets and other property of the Game can be used only in the Game and cannot be "
         "exchanged for cash or any other property."},
        {"Article 8 (Owning horses)", "A member may own horses up to the number the Operator sets."},
        {"Article 9 (Races)",
         "Race results follow from the racing rules of the Game. The Operator is not liable for results that differ "
         "because of the state of a connection."},
        {"Article 10 (Betting)", "Bets are bought only with money of the Game and paid out only in money of the Game."},
        {"Article 11 (Chat and messages)",
         "A member does not insult other members or offend them in chat or in messages."},
        {"Article 12 (Owner groups)",
         "The fund of an owner group is managed by its leader under the rules of the group."},
        {"Article 13 (Auctions)", "A sale agreed in an auction cannot be undone."},
        {"Article 14 (Prohibited acts)",
         "A member does not use cheating programs, register more than once, trade property of the Game for money, "
         "or disturb the running of the Game in any other way."},
        {"Article 15 (Suspension)",
         "When a member breaks these terms, the Operator may suspend the member or cancel the registration without "
         "notice."},
        {"Article 16 (Leaving)", "A member may leave at any time by the Operator's procedure."},
        {"Article 17 (Personal data)",
         "The Operator uses members' personal data only to run the Game and discloses it to nobody unless the law "
         "requires it."},
        {"Article 18 (Changes of the service)", "The Operator may change the Game after telling the members."},
        {"Article 19 (Interruptions)",
         "The Operator may interrupt the Game for maintenance, faults or other unavoidable reasons."},
        {"Article 20 (End of the service)",
         "The Operator may end the Game after telling the members a reasonable time in advance."},
        {"Article 21 (Liability)",
         "The Operator is not liable for damage that the use of the Game causes a member, unless the Operator "
         "caused it on purpose or by gross negligence."},
        {"Article 22 (Copyright)",
         "The rights in the pictures, sounds, texts and other works of the Game belong to the "
         "Operator."},
        {"Article 23 (Changes of these terms)",
         "The Operator may change these terms. The changed terms are announced in the Game."},
        {"Article 24 (Law and court)",
         "These terms are read under the law of Japan; the court of the Operator's seat is the agreed court of "
         "first instance for every dispute about the Game."},
    }},
    {"1-1-1 Maruba, Chiyoda-ku, Tokyo 100-0000, Japan", "MARVANE operations office", "Last revised 1 January 2026",
     "End"},
    52,
};

// Cuts a paragraph into list lines of at most width characters; English breaks at spaces.
QStringList Wrap(const QString& text, int width) {
  QStringList lines;
  QString rest = text;
  // Text no longer than width is never cut and becomes one line below.
  while (rest.size() > width) {
    qsizetype cut = width;
    // Searches backward from index width, so a space at exactly that index still counts and gives
    // a line of width characters.
    const qsizetype space = rest.lastIndexOf(u' ', width);
    // With no space, or only one at index 0, the cut falls at width and splits the word there.
    if (space > 0) cut = space;
    lines << rest.left(cut);
    // trimmed drops the space at the cut and any space around it. Example with width 10: "Money
    // and horses" has its last space at index 9, giving "Money and" and then "horses".
    rest = rest.mid(cut).trimmed();
  }
  // An empty text gives no lines at all.
  if (!rest.isEmpty()) lines << rest;
  return lines;
}

}  // namespace

QStringList MemberTermsLines(qint16 language) {
  // Only 1 selects Japanese; every other value gives English.
  const Terms& terms = language == 1 ? kJapanese : kEnglish;
  QStringList lines{QString::fromUtf8(terms.title)};
  lines << Wrap(QString::fromUtf8(terms.introduction), terms.width);
  for (const Article& article : terms.articles) {
    // An empty line comes before each heading, so articles are separated in the list.
    lines << QString() << QString::fromUtf8(article.heading);
    lines << Wrap(QString::fromUtf8(article.text), terms.width);
  }
  lines << QString();
  for (const char* line : terms.closing) lines << QString::fromUtf8(line);
  return lines;
}

}  // namespace marvane
