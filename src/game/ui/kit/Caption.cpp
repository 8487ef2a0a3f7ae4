#include "game/ui/kit/Caption.h"

#include <algorithm>
#include <optional>

#include "host/LayerColor.h"
#include "host/Scale9Sprite.h"
#include "host/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace kit {

namespace {

bool artMissing(const host::Node* renderer) {
    if (!renderer) return true;
    if (auto* s = dynamic_cast<const host::Sprite*>(renderer)) return s->isArtMissing();
    if (auto* s = dynamic_cast<const host::Scale9Sprite*>(renderer)) return s->isArtMissing();
    return false;
}

// What stands in for missing art, so that no file name runs through what the player reads:
// - Caption: a caption's words on a plate that also covers the name of the missing button frame below;
// - Button: a button whose frame is missing, covered whole, with its caption words or title if any;
// - Badge: a state badge's words on a plate just around them;
// - Field: a plain dark field (text-box rows, name and level plates of the character cards);
// - Highlight: a translucent gold cover for the selected entry.
enum class Look { Caption, Button, Badge, Field, Highlight };

host::Color4B colourOf(Look look) {
    switch (look) {
        case Look::Field: return {18, 22, 30, 235};
        case Look::Highlight: return {255, 200, 80, 70};
        case Look::Button: return {92, 52, 24, 255};  // opaque: the frame's name stays hidden below
        default: return {92, 52, 24, 235};
    }
}

void cover(host::ui::Widget& w, host::Node* renderer, const std::string& words, Look look) {
    auto plate = std::dynamic_pointer_cast<host::LayerColor>(w.getChildByTag(kCaptionWordsTag));
    bool plain = look == Look::Button || look == Look::Field || look == Look::Highlight;
    bool missing = (!words.empty() || plain) && artMissing(renderer);
    // A button keeps its frame node: its press and disabled looks switch it.
    if (renderer && look != Look::Button) renderer->setVisible(!missing);
    if (!missing) {
        if (plate) plate->setVisible(false);
        return;
    }
    std::shared_ptr<host::ui::Text> text;
    if (!plate) {
        plate = host::LayerColor::create(colourOf(look), 0, 0);
        plate->setTag(kCaptionWordsTag);
        plate->setName("captionWords");
        text = host::ui::Text::create("", "", look == Look::Badge ? 20 : 26);
        text->setColor({255, 236, 190});
        plate->addChild(text);
        // Above the widget's own drawing (frames, a button's title), below its child widgets.
        w.addChild(plate, host::ui::kRendererZOrder + 20);
    } else {
        text = std::dynamic_pointer_cast<host::ui::Text>(plate->getChildren().front());
    }
    text->setString(words);
    text->setVisible(!words.empty());
    host::Size ts = text->getContentSize(), size = w.getContentSize();
    host::Size ps = size;
    if (look == Look::Caption) ps = {std::max(ts.width + 28, 140.0f), std::max(ts.height + 10, 44.0f)};
    if (look == Look::Badge) ps = {ts.width + 12, ts.height + 4};
    plate->setContentSize(ps);
    text->setPosition(ps.width / 2, ps.height / 2);
    plate->setPosition(size.width / 2 - ps.width / 2, size.height / 2 - ps.height / 2);
    plate->setVisible(true);
}

// Images that stand in as plain fields or as the highlight where their art is missing.
std::optional<Look> plainLookOf(const std::string& image) {
    static const char* const kFields[] = {"ui_dl_mmsr_db.png", "ui_dl_zsmz_db.png", "Image/Game/Menu/ui_zcj_zs_tk.png"};
    for (const char* f : kFields)
        if (image == f) return Look::Field;
    if (image == "ui_dl_wzdb_01_fg.png") return Look::Highlight;
    return std::nullopt;
}

Look lookOf(const std::string& image) { return image.starts_with("ui_dl_fwqwz_") ? Look::Badge : Look::Caption; }

void walk(const host::NodePtr& node) {
    if (auto image = std::dynamic_pointer_cast<host::ui::ImageView>(node)) {
        const std::string& name = image->getTextureFile();
        if (!captionWords(name).empty())
            cover(*image, image->getRenderer(), captionWords(name), lookOf(name));
        else if (auto look = plainLookOf(name))
            cover(*image, image->getRenderer(), "", *look);
    } else if (auto button = std::dynamic_pointer_cast<host::ui::Button>(node)) {
        std::string words = captionWords(button->getNormalFile());
        if (words.empty()) words = button->getTitleText();
        cover(*button, button->getNormalRenderer(), words, Look::Button);
    }
    for (const auto& child : node->getChildren()) walk(child);
}

}  // namespace

std::string captionWords(const std::string& image) {
    static const std::pair<const char*, const char*> kWords[] = {{"ui_dl_bottonwz_zc.png", "注册"},
                                                                 {"ui_dl_bottonwz_dl.png", "登录"},
                                                                 {"ui_cmbtwz_qx.png", "取消"},
                                                                 {"ui_cmbtwz_qr.png", "确认"},
                                                                 {"ui_dl_bottonwz_ksdl.png", "快速登录"},
                                                                 {"ui_dl_bottonwz_bdzh.png", "绑定账号"},
                                                                 {"ui_dl_bottonwz_jryx.png", "进入游戏"},
                                                                 {"ui_dl_wzbt_zjdl.png", "最近登录"},
                                                                 {"ui_dl_fwqwz_xf.png", "新服"},
                                                                 {"ui_dl_fwqwz_bm.png", "爆满"},
                                                                 {"ui_dl_fwqwz_wh.png", "维护"},
                                                                 {"Image/ui_update_qrgx.png", "确认更新"},
                                                                 {"Image/ui_update_jsyx.png", "结束游戏"},
                                                                 {"Image/Login/app_yqqhyw.png", "与QQ好友玩"},
                                                                 {"Image/Login/app_ywxhyw.png", "与微信好友玩"}};
    for (auto [name, words] : kWords)
        if (image == name) return words;
    return "";
}

void loadCaption(host::ui::ImageView& caption, const std::string& image, host::ui::TextureResType type) {
    caption.loadTexture(image, type);
    cover(caption, caption.getRenderer(), captionWords(image), lookOf(image));
}

host::ui::ImageViewPtr createCaption(const std::string& image, host::ui::TextureResType type) {
    auto caption = host::ui::ImageView::create();
    loadCaption(*caption, image, type);
    return caption;
}

host::ui::WidgetPtr readableCaptions(host::ui::WidgetPtr root) {
    if (root) walk(root);
    return root;
}

}  // namespace kit
