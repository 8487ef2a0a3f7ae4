/*
 * Builds the arena's pop-ups from layout files: a common frame that copies a row template into a
 * scroll view, three list screens based on it, and a separate player card. A list is drawn by
 * calling addRow for its entries, which sums their heights, and then finishRows, which sizes the
 * scroll area and places the rows. The ranking and the battle log ask for their data on first
 * entry and draw when the reply comes. A tap on a ranking row opens the card with that row's
 * record.
 */
#include "game/ui/Arena/ArenaPopups.h"

#include <algorithm>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/define/rankTypes.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Arena/ArenaWidgets.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextAtlas.h"
#include "host/ui/TextBMFont.h"

namespace {

using host::ui::TextureResType;
constexpr int kPriority = LayerPriority::NORMAL_UI_PRIORITY;
constexpr const char* kLevelFont = "fonts/normal_number_w15_h20.png";
constexpr const char* kFightFont = "fonts/arenaFightCapacityNum.fnt";
constexpr host::Color3B kTimeColour{196, 196, 173};

// A level in the digit sheet, over the lower right of a head.
void addLevel(const host::ui::WidgetPtr& head, int level, float scale, int tag) {
    if (!head) return;
    // A label left under this tag by an earlier call goes first, so a repeated call replaces the
    // level.
    head->removeChildByTag(tag);
    // The sheet is cut into cells of 15 by 20 with "0" as its first character.
    auto label = host::ui::TextAtlas::create(std::to_string(level), kLevelFont, 15, 20, "0");
    label->setScale(scale);
    auto size = head->getContentSize();
    label->setPosition(size.width * 0.8f, size.height * 0.15f);
    label->setTag(tag);
    head->addChild(label, 3);
}

}  // namespace

// ---- Common frame -------------------------------------------------------------------------------------

arenaPopup::arenaPopup(const char* layout) {
    arenaWidgets::loadSheet();
    kit::readableCaptions(showPopUp(layout, kPriority));
    template_ = widget(kTemplateTag);
    scroll_ = widget(kScrollTag);
    if (!template_ || !scroll_) Log::error("arena pop-up: layout lacks its row template or scroll view", layout);
    // The template stays in the layout as the source of the copies; hidden, it does not show as a
    // row of its own.
    if (template_) template_->setVisible(false);
    onTap(
        kCloseTag, [] { smgr::closeCurUILayer(); }, kit::kCloseSound);
    // Nothing below reacts while the pop-up shows.
    registerScriptTouchHandler([](host::TouchPhase, host::Vec2) { return true; }, kPriority, true);
    setTouchEnabled(true);
    smgr::setTopMenuVisible(true);
}

host::ui::WidgetPtr arenaPopup::addRow(int tag, float& height) {
    // A null return leaves height unchanged, and callers have to test for it before they touch the
    // row.
    if (!template_ || !scroll_) return nullptr;
    auto row = kit::rowFrom(template_, tag);
    // The row is only noted here. finishRows puts it into the scroll view, so each drawing pass
    // has to end with that call.
    rows_.push_back(row);
    // A gap is counted after each row, the last one included: two rows of 90 add 2 * 96 = 192.
    height += row->getContentSize().height + kRowGap;
    return row;
}

// Adds the whole of rows_ in one go, so a redraw has to detach and clear the old rows beforehand.
void arenaPopup::finishRows(float height) {
    auto view = std::dynamic_pointer_cast<host::ui::ScrollView>(scroll_);
    if (!view) return;
    // The inner area is at least as high as the view, which makes a short list start at the top
    // edge: rows of 192 in a view of 400 hang from 400, not from 192.
    float h = std::max(height, view->getContentSize().height);
    view->setInnerContainerSize({view->getContentSize().width, h});
    float top = h;
    for (const auto& row : rows_) {
        auto size = row->getContentSize();
        auto anchor = row->getAnchorPoint();
        // y grows upwards and top is the upper edge still free. With top 400, a row height of 90
        // and an anchor of 0.5, y becomes 400 - 90 + 45 = 355, and the next row starts at 304.
        row->setPosition(anchor.x * size.width, top - size.height + anchor.y * size.height);
        top -= size.height + kRowGap;
        view->addChild(row, 0);
    }
}

// ---- Rules ----------------------------------------------------------------------------------------------

arenaRuleLayer::arenaRuleLayer() : arenaPopup(kLayoutFile) {
    setName("arenaRuleLayer");
    auto text = scroll_ ? host::ui::seekWidgetByTag(scroll_, kTextTag) : nullptr;
    float textHeight = text ? text->getContentSize().height : 0;
    // Room for the text block and a margin of 20 is counted in from the start, since the rows are
    // later moved down by as much.
    float height = textHeight + 20;
    for (int rank = 1; rank <= 10; ++rank) {
        auto row = addRow(kRowBase + rank, height);
        // addRow fails only when the template or the scroll view is lacking, which would hold for
        // the other places too.
        if (!row) break;
        arenaWidgets::setRankMark(host::ui::seekWidgetByTag(row, kRankMarkTag), rank, 0.8f);
        auto rewards = arenaMgr::getRewardInfoByRank(rank);
        for (int k = 1; k <= 3; ++k) {
            auto slot = host::ui::seekWidgetByTag(row, kSlotBase + k);
            if (!slot) continue;
            // With two rewards the slots 1 and 2 show, and slot 3 is hidden because 3 <= 2 fails.
            bool has = std::size_t(k) <= rewards.size();
            slot->setVisible(has);
            if (!has) continue;
            const auto& r = rewards[std::size_t(k) - 1];
            // The id is turned into a number through a table cell; one that yields no number asks
            // for icon 0.
            auto id = tables::Cell(r.id).toNumber();
            arenaWidgets::setItemIcon(host::ui::seekWidgetByTag(slot, kSlotIconTag), id ? std::int64_t(*id) : 0);
            auto count = host::ui::TextBMFont::create(r.count, arenaWidgets::kRewardFont);
            // Anchored at its left edge in the middle of the slot, the count grows to the right
            // and leaves the left half to the icon.
            count->setAnchorPoint({0, 0.5f});
            count->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
            count->setTag(kCountTag);
            slot->addChild(count);
        }
    }
    finishRows(height);
    // The text block stands on top, the rows under it.
    if (auto view = std::dynamic_pointer_cast<host::ui::ScrollView>(scroll_); view && text) {
        float inner = view->getInnerContainerSize().height;
        text->setPosition(view->getContentSize().width / 2, inner - textHeight / 2);
        // finishRows has placed the rows as if no text were there. A block 200 high moves each of
        // them down by 220.
        for (const auto& row : rows_) row->setPosition(row->getPosition().x, row->getPosition().y - textHeight - 20);
    }
}

// ---- Ranking --------------------------------------------------------------------------------------------

arenaRankLayer::arenaRankLayer() : arenaPopup(kLayoutFile) { setName("arenaRankLayer"); }

void arenaRankLayer::onEnter() {
    host::Layer::onEnter();
    // One request for the life of the layer, however often it is entered.
    if (asked_) return;
    asked_ = true;
    auto self = weakSelf<arenaRankLayer>();
    rankmgr::requestGetCurArenaRank([self] {
        // The layer may have closed before the reply comes; the lock then fails and nothing is
        // drawn.
        if (auto s = self.lock()) s->drawList();
    });
}

void arenaRankLayer::onExit() {
    rankmgr::clearRankInfo();
    host::Layer::onExit();
}

void arenaRankLayer::drawList() {
    // Takes the rows of an earlier pass off the view, because finishRows will add everything in
    // rows_.
    for (const auto& row : rows_) row->removeFromParent();
    rows_.clear();
    float height = 0;
    // Places count from 1, so place 3 gets the tag 403, from which openRow works the place out
    // again.
    int n = rankmgr::getRankCountBySubType(g_Rank_CurArena);
    for (int p = 1; p <= n; ++p) {
        const RankRowRecord* info = rankmgr::getRankInfoByIndex(g_Rank_CurArena, p);
        auto row = addRow(kRowBase + p, height);
        if (!row || !info) continue;
        auto head = host::ui::seekWidgetByTag(row, kHeadTag);
        arenaWidgets::setHead(head, info->nIconId);
        if (head) head->setScale(0.8f);
        addLevel(head, info->nCLvl, 0.75f, kLevelTag);
        arenaWidgets::setText(row, kNameTag, info->strCName);
        arenaWidgets::setRankMark(host::ui::seekWidgetByTag(row, kRankMarkTag), p, 0.9f);
        int tag = kRowBase + p;
        kit::pressable(row, [this, tag] { openRow(tag); });
    }
    finishRows(height);
}

void arenaRankLayer::openRow(int tag) {
    // Only the rows tagged 400 to 800 lead to a card.
    if (tag < kRowBase || tag > 800) return;
    int p = tag - kRowBase;
    // The place is selected before the lookup, so the selection stands even if no record is found.
    rankmgr::setSelectRank(p);
    // The record goes into the any as a copy, so the card does not depend on the list kept by
    // rankmgr, which onExit clears.
    if (const RankRowRecord* info = rankmgr::getRankInfoByIndex(g_Rank_CurArena, p))
        smgr::openScreen(g_common_ui_arena_playerinfo_rank, std::any(*info));
}

// ---- Battle log -----------------------------------------------------------------------------------------

arenaFightHistoryLayer::arenaFightHistoryLayer() : arenaPopup(kLayoutFile) { setName("arenaFightHistoryLayer"); }

void arenaFightHistoryLayer::onEnter() {
    host::Layer::onEnter();
    if (asked_) return;
    asked_ = true;
    auto self = weakSelf<arenaFightHistoryLayer>();
    arenaMgr::requestArenaFightHistory([self](const std::string& reply) {
        // The reply is processed even when the layer has gone, as the list belongs to arenaMgr. A
        // refused reply ends here and draws nothing.
        if (!arenaMgr::processArenaFightHistory(reply)) return;
        if (auto s = self.lock()) s->drawList();
    });
}

void arenaFightHistoryLayer::drawList() {
    for (const auto& row : rows_) row->removeFromParent();
    rows_.clear();
    float height = 0;
    const auto& list = arenaMgr::getFightHistoryList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& h = list[i];
        // The list counts from 0 and the tags from 401, hence the added 1.
        auto row = addRow(kRowBase + int(i) + 1, height);
        if (!row) break;
        auto head = host::ui::seekWidgetByTag(row, kHeadTag);
        arenaWidgets::setHead(head, h.careerId);
        if (head) head->setScale(0.8f);
        addLevel(head, h.lvl, 0.75f, kLevelTag);
        if (auto mark = std::dynamic_pointer_cast<host::ui::ImageView>(host::ui::seekWidgetByTag(row, kMarkTag)))
            mark->loadTexture(h.isWin == 0 ? "ui_jjc_wz_lose.png" : "ui_jjc_wz_win.png", TextureResType::PLIST);
        arenaWidgets::setText(row, kNameTag, h.name);
        // Only a negative change takes the first arrow; 0 shares the second with positive changes.
        if (auto arrow = std::dynamic_pointer_cast<host::ui::ImageView>(host::ui::seekWidgetByTag(row, kArrowTag)))
            arrow->loadTexture(h.rankChange < 0 ? "ui_jjc_jiantou_hong.png" : "ui_jjc_jiantou_lv.png",
                               TextureResType::PLIST);
        auto time = host::ui::Text::create(arenaMgr::getTimeStr(double(h.fightTime)), "", 20);
        time->setColor(kTimeColour);
        time->setAnchorPoint({0, 0.5f});
        time->setPosition(200, row->getContentSize().height * 0.3f);
        time->setTag(kTimeTag);
        row->addChild(time);
        // A log entry opens nothing, unlike the pressable rows of the ranking.
        row->setTouchEnabled(false);
    }
    finishRows(height);
}

// ---- Player card ----------------------------------------------------------------------------------------

arenaPlayerTips::arenaPlayerTips(std::any rankingRow) {
    setName("arenaPlayerTips");
    arenaWidgets::loadSheet();
    // The pointer form of any_cast gives null instead of throwing when the any is empty or holds
    // another type. The card is then still drawn, from the default values of row_.
    if (auto* r = std::any_cast<RankRowRecord>(&rankingRow))
        row_ = *r;
    else
        Log::warn("arenaPlayerTips: opened without a ranking row");
    kit::readableCaptions(showPopUp(kLayoutFile, kPriority));
    // A touch released anywhere closes the card.
    registerScriptTouchHandler(
        [](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Ended) smgr::closeCurUILayer();
            return true;
        },
        kPriority, true);
    setTouchEnabled(true);
    // Comes after showPopUp, since draw looks up its widgets in the loaded layout.
    draw();
}

void arenaPlayerTips::draw() {
    auto head = widget(kHeadTag);
    if (head) arenaWidgets::setHead(host::ui::seekWidgetByTag(head, 450), row_.nIconId);
    arenaWidgets::setText(head, 454, std::to_string(row_.nCLvl));
    if (auto name = widget(kNameTag)) arenaWidgets::setText(name, 1, row_.strCName);
    if (auto rank = widget(kRankTag)) {
        auto label = host::ui::TextBMFont::create(std::to_string(row_.nRank), arenaWidgets::kRankFont);
        label->setPosition(rank->getContentSize().width / 2, rank->getContentSize().height / 2);
        rank->addChild(label);
    }
    if (auto fight = widget(kFightTag)) {
        auto label = host::ui::TextBMFont::create(std::to_string(row_.nFightValue), kFightFont);
        label->setPosition(fight->getContentSize().width / 2, fight->getContentSize().height / 2);
        fight->addChild(label);
    }
    auto team = widget(kTeamTag);
    if (!team) return;
    float x = 0, h = team->getContentSize().height;
    // x is the left edge of the next tile, and the position is the tile's middle. A tile is 116 *
    // 0.8 = 92.8 wide, so the first two stand at 46.4 and 149.2.
    auto place = [&](const std::shared_ptr<fellowGrid>& tile) {
        tile->setScale(0.8f);
        float w = 116 * 0.8f;
        tile->setPosition(x + w / 2, h / 2);
        team->addChild(tile);
        x += w + 10;
    };
    // A robot's team is a list of monster ids; a player's team has career entries with level,
    // stars and quality.
    if (row_.nIsRobot == 1) {
        for (auto id : row_.pMonsterList) place(fellowGrid::create(id, g_Role_Type_Monster));
    } else {
        for (const auto& c : row_.pCareerList) {
            auto tile = fellowGrid::create(c.nCareerId, g_Role_Type_UnCallFellow, true);
            tile->SetLevelView(c.nLevel);
            tile->SetStarView(c.nStarLevel);
            // The background follows the quality column of the evolution row; without such a row
            // the tile keeps the one it was created with.
            if (auto evo = DB_evolution::getDataById(c.nQuality))
                tile->SetGridBgWithFellowQuilty(int((*evo)[DB_evolution::col::quality].integer()));
            place(tile);
        }
    }
}
