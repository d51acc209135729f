/*
 * Defines each caption, refusal and failure text once. Text picks the Japanese or English wording
 * by the request's language flag, and a refusal is framed as the request's code, "E" and that
 * text. The communication error always uses flag 1.
 */
#include "practice_server/server_texts.h"

#include "common/texts.h"

namespace marvane::practice {

QString ServerCaption() { return QString::fromUtf8("会員トレセンスタート"); }

QString RacingNowText(qint16 language) {
  return Text(language, "レース進行中　しばらくお待ちください！", "Racing now, please wait a minute !");
}

QString DataFaultText(qint16 language) {
  return Text(language, "通信エラー･再試行してください！", "Data transfer fault, please login again !");
}

QString RegisterFullText(qint16 language) {
  return Text(language, "このレースの出走登録は定数に達しました！", "Register full !");
}

QString NoEntryText(qint16 language) {
  return Text(language, "あなたは現在このレースへの参加資格のある馬を持っていません！",
              "You have not horse registered this race !");
}

QString CommunicationErrorText() { return DataFaultText(1); }

QString Refusal(RacerCode code, const QString& text) {
  // A refusal that cannot be framed becomes empty text, which SendToRacer does not send.
  return RacerMessage(code).Add(QStringLiteral("E")).Add(text).Framed().value_or(QString());
}

}  // namespace marvane::practice
