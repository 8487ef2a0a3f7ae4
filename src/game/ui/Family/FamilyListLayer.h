// familyListLayer: the family list (layer 1060), where a player without a family finds or founds one.
// Three tabs: the families the server offers, founding (an emblem from the avatar picker and a name,
// 500 diamonds), and the search by id. Row buttons apply and withdraw; a family drawn on both lists
// flips on both. Nothing is drawn until the list's reply has come. The rules live in FamilyView.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/ui/kit/ScreenBase.h"
#include "host/ui/TextField.h"

class familyListLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Family/FamilyListUI.ExportJson";
    static constexpr int kListTab = 10, kCreateTab = 11, kSearchTab = 12, kFirstCaption = 20, kListPanel = 30,
                         kCreatePanel = 31, kSearchPanel = 32, kListView = 40, kIconFrame = 50, kFoundButton = 51,
                         kNameHolder = 53, kCostHolder = 54, kChooseIcon = 56, kSearchButton = 61, kSearchView = 62,
                         kIdHolder = 63, kButtonCaption = 70;
    // The row template and its parts.
    static constexpr int kRowTemplate = 90, kRowName = 91, kRowIcon = 92, kRowLevel = 93, kRowMembers = 94,
                         kRowButton = 95, kNameInput = 530, kIdInput = 630, kCostLabel = 540;
    static constexpr float kRowPitch = 112, kRowMargin = 15;

    familyListLayer();
    void onEnter() override;
    void onExit() override;

    int selectedTab() const { return tab_; }
    std::int64_t chosenIcon() const { return iconId_; }
    void selectTab(int tag);
    void found();
    void search();
    void chooseIcon(std::int64_t iconId);
    // A row button of that family: apply or withdraw as it shows now.
    void tapRow(std::int64_t familyId, bool withdraw);
    // The row buttons drawn for the family (list and search); for tests and the flip.
    std::vector<host::ui::WidgetPtr> buttonsOf(std::int64_t familyId) const;

protected:
    void onWidgetTouch(host::ui::Widget* sender, host::ui::TouchEventType type) override;

private:
    void applyTab();
    void drawList(bool searchList);
    void flip(std::int64_t familyId, bool applied);
    static bool familyHasApplied(std::int64_t familyId, bool searchList);
    static void showButton(const host::ui::WidgetPtr& button, bool searchList, bool applied);

    int tab_ = kListTab;
    bool drawn_ = false;
    std::int64_t iconId_ = 0;
    host::ui::WidgetPtr template_;
    std::shared_ptr<host::ui::TextField> name_, id_;
    // The buttons of the drawn rows by family id, in the list panel and the search panel.
    std::multimap<std::int64_t, host::ui::WidgetPtr> buttons_[2];
};
