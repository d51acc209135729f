#pragma once
// The questionnaire's replies: its questions (V01) and the vote taken (V02, V03).

namespace marvane {

void InstallVoteReplies();

}  // namespace marvane
