#include "game/ui/Dialog/CommonDialog.h"
commonDialog::commonDialog(std::string, std::string, std::function<void()> confirm, bool) : confirm_(std::move(confirm)) {
    setName("commonDialog");
}
void commonDialog::doGuide() {}
void commonDialog::guideCallback() {}
