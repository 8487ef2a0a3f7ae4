#include "game/ui/Bag/ItemInfoLayer.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/platform.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/ItemInfoOpener.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/ui/ImageView.h"

namespace itemInfoView {
namespace {

double num(const tables::ConfigTableRow& row, const tables::Column& column) {
    return row[column].toNumber().value_or(0);
}

// Rounded up; a value a rounding error above a whole number counts as that number.
long long up(double v) { return static_cast<long long>(std::ceil(v - 1e-9)); }

// Replaces the first "d" of the text; false when none is left.
bool fillNext(std::string& text, long long value) {
    auto at = text.find('d');
    if (at == std::string::npos) return false;
    text.replace(at, 1, std::to_string(value));
    return true;
}
}  // namespace

std::string fillSkillValues(const tables::ConfigTableRow& skill, fellow* hero) {
    std::string text = skill[DB_skill::col::description].toText();
    int type = static_cast<int>(num(skill, DB_skill::col::type));
    SkillRecord* entry = nullptr;
    tables::RowPtr star;
    double attackPrm = 0;
    if (hero) {
        const tables::Cell& id = skill.at(1);
        entry = hero->getSkillDataBySkillId(tables::Cell(id.toText()));
        if (!entry) entry = hero->getSkillDataBySkillId(id);
        star = DB_rising_star::getDataById(hero->starLevel);
        attackPrm = hero->ratio(g_Attr_Attack);
    }
    double level = entry ? entry->level : 0;
    if (type == g_Skill_NormalSkillPos) {
        fillNext(text, up(num(skill, DB_skill::col::percent_par)));
        if (star && entry)
            fillNext(text, up(num(*star, DB_rising_star::col::skilldamage1_grow) / 100 * level * attackPrm *
                              num(skill, DB_skill::col::grow_par) / 100));
    } else if (type == g_Skill_TransformSkillPos) {
        if (star && entry) {
            double init = num(skill, DB_skill::col::damage_init) / 100;
            double cap = g_Max_Player_Level;
            fillNext(text, up((num(*star, DB_rising_star::col::skilldamage2_grow) / 100 * cap *
                                   num(skill, DB_skill::col::grow_par) / 100 -
                               init) /
                                  cap * level * attackPrm +
                              init));
        }
    } else if (auto buff = DB_buff::getDataById(skill[DB_skill::col::buff])) {
        double lv = entry ? level : 1;
        fillNext(text,
                 up(num(*buff, DB_buff::col::attr1_init) / 100 + num(*buff, DB_buff::col::attr1_grow) / 100 * lv));
    }
    return text;
}

int paragraphLines(float naturalWidth) { return std::max(1, static_cast<int>(std::ceil(naturalWidth / kTextWidth))); }

float lineHeight() { return platform::getTargetPlatform() == TargetPlatform::Android ? 45.0f : 28.0f; }

Layout layout(const std::vector<float>& naturalWidths, host::Size picture, float lh) {
    Layout out;
    float total = 0;
    for (float w : naturalWidths) {
        float h = static_cast<float>(paragraphLines(w)) * lh;
        out.paragraphHeights.push_back(h);
        total += h;
    }
    float y = total;
    for (float h : out.paragraphHeights) {
        y -= h;
        out.paragraphs.push_back({20, y + 10});
    }
    if (picture.width > 0 || picture.height > 0) {
        out.picture = {picture.width / 2 + 20, total + picture.height / 2 + 20};
        out.name = {out.picture.x + 55, out.picture.y + 20};
        out.level = {out.picture.x + 55, out.picture.y - 20};
        out.height = total + picture.height + 30;
    } else {
        out.name = {20, total + 30};
        out.height = total + 20 <= kEmptyHeight ? total + 50 : total + 20;
    }
    return out;
}

}  // namespace itemInfoView

namespace {
// Every label of the tooltip.
constexpr float kFontSize = 24;

host::LabelPtr nameLabel(const std::string& text) {
    auto label = host::Label::createWithSystemFont(text, "", kFontSize);
    label->setColor({253, 253, 253});
    label->setAnchorPoint({0, 0.5f});
    return label;
}
}  // namespace

itemInfoLayer::itemInfoLayer(int type, int id, FellowPtr hero) : type_(type), id_(id), fellow_(std::move(hero)) {
    setName("itemInfoLayer");
    initView();
}

float itemInfoLayer::splitContent(const std::string& text) {
    auto pieces = tool::split(text, "||");
    if (pieces.empty()) pieces.push_back("");
    std::vector<host::LabelPtr> labels;
    std::vector<float> widths;
    for (const auto& p : pieces) {
        auto label = host::Label::createWithSystemFont(p.empty() ? " " : p, "", kFontSize);
        widths.push_back(label->getContentSize().width);
        labels.push_back(label);
    }
    auto laid = itemInfoView::layout(widths, {}, itemInfoView::lineHeight());
    float total = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto& label = labels[i];
        float h = laid.paragraphHeights[i];
        label->setDimensions({itemInfoView::kTextWidth, h});
        label->setAnchorPoint({0, 0});
        label->setPosition(laid.paragraphs[i]);
        panel_->addChild(label, 1, kTextTagBase + static_cast<int>(i));
        total += h;
    }
    return total;
}

void itemInfoLayer::initView() {
    auto panel = host::ui::ImageView::create(kBackground, host::ui::TextureResType::PLIST);
    panel->setScale9Enabled(true);
    panel->ignoreContentAdaptWithSize(false);
    panel->setAnchorPoint({0, 0});
    panel->setContentSize({itemInfoView::kPanelWidth, itemInfoView::kEmptyHeight});
    panel_ = panel;
    addChild(panel_);

    tables::RowPtr row;
    host::ui::WidgetPtr picture;
    std::string text, title, levelText;
    if (type_ == g_ItemInfo_Type_Item) {
        row = DB_item::getDataById(id_);
        if (!row) return;
        text = (*row)[DB_item::col::description].toText();
        title = (*row)[DB_item::col::name].toText();
        picture = bagGrid::create(row);
    } else if (type_ == g_ItemInfo_Type_Fellow) {
        row = DB_monster_battle::getDataById(id_);
        if (!row) return;
        text = (*row)[DB_monster_battle::col::describe].toText();
        title = (*row)[DB_monster_battle::col::name].toText();
        levelText = (*row)[DB_monster_battle::col::level].toText();
        picture = fellowGrid::create(id_, g_Role_Type_Monster);
    } else {
        row = DB_skill::getDataById(id_);
        if (!row) return;
        text = itemInfoView::fillSkillValues(*row, fellow_.get());
        title = (*row)[DB_skill::col::name].toText();
    }
    float h = splitContent(text);
    host::Size ps = picture ? picture->getContentSize() : host::Size{};
    auto laid = itemInfoView::layout({}, ps, 0);
    // The picture and the labels stand above the text of height h.
    host::Vec2 lift{0, h};
    if (picture) {
        picture->setScale(itemInfoView::kPictureScale);
        picture->setPosition(laid.picture + lift);
        panel_->addChild(picture, 1, kPictureTag);
        auto name = nameLabel(title);
        name->setPosition(laid.name + lift);
        panel_->addChild(name, 2, kNameTag);
        if (type_ == g_ItemInfo_Type_Fellow) {
            auto level = nameLabel("Lv." + levelText);
            level->setPosition(laid.level + lift);
            panel_->addChild(level, 2, kLevelTag);
        }
    } else {
        auto name = nameLabel(title);
        name->setPosition({20, h + 30});
        panel_->addChild(name, 2, kNameTag);
    }
    float height = picture ? h + ps.height + 30 : (h + 20 <= itemInfoView::kEmptyHeight ? h + 50 : h + 20);
    panel->setContentSize({itemInfoView::kPanelWidth, height});
}

void itemInfoLayer::placeAt(host::Vec2 world) {
    // Kept inside the visible screen, so a tile at the right or top edge still shows its tooltip.
    auto area = kit::visibleArea();
    host::Size s = panel_->getContentSize();
    float x = std::clamp(world.x, area.origin.x, std::max(area.origin.x, area.origin.x + area.size.width - s.width));
    float y = std::clamp(world.y, area.origin.y, std::max(area.origin.y, area.origin.y + area.size.height - s.height));
    setPosition(x, y);
}

void itemInfoLayer::followPress(host::ui::Widget* tile, host::ui::TouchEventType type, int kind, int id,
                                const FellowPtr& hero) {
    using host::ui::TouchEventType;
    if (type == TouchEventType::BEGAN) {
        smgr::openScreen(g_common_ui_itemInfo, kind, id, hero);  // a tooltip already shown stays as it is
        auto shown = smgr::getUILayerByLayerId(g_common_ui_itemInfo);
        if (!shown || !tile) return;
        host::Vec2 at =
            tile->getParent() ? tile->getParent()->convertToWorldSpace(tile->getPosition()) : tile->getPosition();
        if (auto tip = std::dynamic_pointer_cast<itemInfoLayer>(shown))
            tip->placeAt(at);
        else
            shown->setPosition(at);
    } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        smgr::removeLayerByTag(g_common_ui_itemInfo);
    }
}

namespace itemInfo {

void followPress(host::ui::Widget* tile, host::ui::TouchEventType type, int kind, int id, const FellowPtr& hero) {
    itemInfoLayer::followPress(tile, type, kind, id, hero);
}

}  // namespace itemInfo
