#pragma once
// The horse dialogs the stable's menus open, each modally over the stable.

namespace marvane {

void ShowBuyHorse();
void ShowChangeHorse();
void ShowImproveHorse();
void ShowBornHorse();
void ShowTransferHorse();

}  // namespace marvane
