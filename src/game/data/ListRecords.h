// The records of the hand-written list modules, one struct per record shape, each field named as the
// file names it. A field the file leaves out keeps the default written here; numbers are doubles (the
// files mix whole and fractional values). fields() lists the members the reader fills, by JSON name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/data/ListText.h"

namespace tables {

// Ties one JSON key to one member of R. FieldsOf keeps a record's ListFields in a tuple and
// applies the member pointer to the record being filled; T then picks the read overload, so a
// member's declared type decides which JSON kind its key accepts.
template <class R, class T>
struct ListField {
    std::string_view name;  // a view, so matching a key compares lengths first and never measures the name
    T R::*member;
};
// Deduces R and T from the member pointer, so fields() need not spell them out. The name is kept
// as a view and not copied: pass a string literal, since FieldsOf holds these views in static
// constants for the whole run.
template <class R, class T>
constexpr ListField<R, T> listField(std::string_view name, T R::*member) {
    return {name, member};
}

// DB_ResInfo: the sprite sheets of a scene type.
struct ResInfoRecord {
    // Both are texts, so a file that writes "Id": 2 instead of "Id": "2" fails with
    // "/ResInfo/0/Id: not a text", and parse then keeps nothing of that document.
    ListText Id, Des;
    // These strings own their characters, unlike the ListText fields, which view the document's
    // arena. A null item in the list fails as "not a text"; only a null record field counts as
    // left out.
    std::vector<std::string> ResPath;
    // A member missing from this tuple is never filled: its key is skipped as unknown and the
    // default stays, with no error. The order is only a first guess for matching keys (key 0 is
    // tried against field 0, and so on), so reordering entries costs at most a scan and cannot
    // change what is read.
    static constexpr auto fields() {
        using R = ResInfoRecord;
        return std::tuple{listField("Id", &R::Id), listField("Des", &R::Des), listField("ResPath", &R::ResPath)};
    }
};
// The root object is read by the same code as any record, its fields being the named lists. A list
// the file leaves out stays empty, which is not an error.
struct ResInfoDoc {
    // Ids are not checked for duplicates while reading; records stay in file order, and findFirst
    // gives the earliest match.
    std::vector<ResInfoRecord> ResInfo;
    static constexpr auto fields() { return std::tuple{listField("ResInfo", &ResInfoDoc::ResInfo)}; }
};

// DB_MainMenu: the parts of a menu entry and the entries of its four lists.
struct MenuLabel {
    // class_ carries an underscore because class is a C++ keyword; the key it reads is still
    // "class". Scale starts at 1, so a label that leaves it out is not scaled to nothing.
    double class_ = 0, Id = 0, PosX = 0, PosY = 0, FontSize = 0, AtlasW = 0, AtlasH = 0, Scale = 1;
    ListText AtlasFont;
    static constexpr auto fields() {
        using R = MenuLabel;
        return std::tuple{listField("class", &R::class_),       listField("Id", &R::Id),
                          listField("PosX", &R::PosX),          listField("PosY", &R::PosY),
                          listField("FontSize", &R::FontSize),  listField("AtlasW", &R::AtlasW),
                          listField("AtlasH", &R::AtlasH),      listField("Scale", &R::Scale),
                          listField("AtlasFont", &R::AtlasFont)};
    }
};
// One shape for both icon and btn of a MenuRecord; which of the two failed shows in the pointer,
// as in "/HeadMenu/0/btn/PosX".
struct MenuImage {
    double Id = 0, PosX = 0, PosY = 0;
    ListText ImgPath, ImgPathPressed;
    static constexpr auto fields() {
        using R = MenuImage;
        return std::tuple{listField("Id", &R::Id), listField("PosX", &R::PosX), listField("PosY", &R::PosY),
                          listField("ImgPath", &R::ImgPath), listField("ImgPathPressed", &R::ImgPathPressed)};
    }
};
struct MenuRecord {
    // Unset when the key is missing or null, so a caller can tell that from a written 0. The plain
    // doubles below cannot make that difference; test the optional before using its value.
    std::optional<double> Id;
    double PosX = 0, PosY = 0, ZOrder = 0, directionX = 0, directionY = 0, offset = 0;
    std::optional<double> baseTag;
    ListText ImgPath, ImgPathPressed;
    // An empty object is not the same as no object: "label": {} gives a label holding only
    // defaults (Scale 1, the rest 0 or empty), while a missing or null label leaves the optional
    // unset. The same holds for icon and btn.
    std::optional<MenuLabel> label;
    std::optional<MenuImage> icon, btn;
    static constexpr auto fields() {
        using R = MenuRecord;
        return std::tuple{listField("Id", &R::Id),
                          listField("PosX", &R::PosX),
                          listField("PosY", &R::PosY),
                          listField("ZOrder", &R::ZOrder),
                          listField("directionX", &R::directionX),
                          listField("directionY", &R::directionY),
                          listField("offset", &R::offset),
                          listField("baseTag", &R::baseTag),
                          listField("ImgPath", &R::ImgPath),
                          listField("ImgPathPressed", &R::ImgPathPressed),
                          listField("label", &R::label),
                          listField("icon", &R::icon),
                          listField("btn", &R::btn)};
    }
};
struct MainMenuDoc {
    // Positions passed to ListModuleOf::at count from 1, but error pointers count from 0: a
    // failure at "/HeadMenu/2/PosX" concerns the record that at gives for position 3.
    std::vector<MenuRecord> HeadMenu, RoleDataMenu, TopFunctionMenu, MainMenuList;
    static constexpr auto fields() {
        using R = MainMenuDoc;
        return std::tuple{listField("HeadMenu", &R::HeadMenu), listField("RoleDataMenu", &R::RoleDataMenu),
                          listField("TopFunctionMenu", &R::TopFunctionMenu),
                          listField("MainMenuList", &R::MainMenuList)};
    }
};

// DB_MainSceneNPC: the entrances of the home scene.
struct NPCAnimation {
    ListText json, atlas, normalAniName;
    // Keys are matched with their case: this one is "tag", while the record around it has "Tag".
    // Writing "Tag" inside NPC_Ani is skipped as unknown and leaves 0 here.
    double tag = 0, PosX = 0, PosY = 0;
    static constexpr auto fields() {
        using R = NPCAnimation;
        return std::tuple{
            listField("json", &R::json), listField("atlas", &R::atlas), listField("normalAniName", &R::normalAniName),
            listField("tag", &R::tag),   listField("PosX", &R::PosX),   listField("PosY", &R::PosY)};
    }
};
struct NPCRecord {
    // Optional, so an entrance without an Id or Tag stays distinct from one numbered 0.
    std::optional<double> Id, Tag;
    // IsRoleNpc and BubbleFlip are numbers despite their flag-like names: the file has to write 0
    // or 1, as true fails with "not a number". BubbleScale starts at 0, unlike the scale fields of
    // other records, which start at 1.
    double IsRoleNpc = 0, PosX = 0, PosY = 0, BubblePosX = 0, BubblePosY = 0, BubbleTag = 0, BubbleFlip = 0,
           BubbleScale = 0, TitlePosX = 0, TitlePosY = 0;
    ListText ImgPath, NormalPath, ImgPathPressed, BubbleImg, TitleImg, Name, TitleText;
    std::optional<NPCAnimation> NPC_Ani;
    // Owned strings, one per list item; a missing list leaves the vector empty, so check the size
    // before indexing.
    std::vector<std::string> Lines;
    static constexpr auto fields() {
        using R = NPCRecord;
        return std::tuple{listField("Id", &R::Id),
                          listField("Tag", &R::Tag),
                          listField("IsRoleNpc", &R::IsRoleNpc),
                          listField("PosX", &R::PosX),
                          listField("PosY", &R::PosY),
                          listField("BubblePosX", &R::BubblePosX),
                          listField("BubblePosY", &R::BubblePosY),
                          listField("BubbleTag", &R::BubbleTag),
                          listField("BubbleFlip", &R::BubbleFlip),
                          listField("BubbleScale", &R::BubbleScale),
                          listField("TitlePosX", &R::TitlePosX),
                          listField("TitlePosY", &R::TitlePosY),
                          listField("ImgPath", &R::ImgPath),
                          listField("NormalPath", &R::NormalPath),
                          listField("ImgPathPressed", &R::ImgPathPressed),
                          listField("BubbleImg", &R::BubbleImg),
                          listField("TitleImg", &R::TitleImg),
                          listField("Name", &R::Name),
                          listField("TitleText", &R::TitleText),
                          listField("NPC_Ani", &R::NPC_Ani),
                          listField("Lines", &R::Lines)};
    }
};
struct MainSceneNPCDoc {
    std::vector<NPCRecord> NPCInfo;
    static constexpr auto fields() { return std::tuple{listField("NPCInfo", &MainSceneNPCDoc::NPCInfo)}; }
};

// DB_HomeConfig: home backgrounds.
struct HomeConfigRecord {
    // Not optional: a record without an Id reads as 0 and looks the same as one that writes 0.
    double Id = 0;
    ListText BgPath, Name;
    static constexpr auto fields() {
        using R = HomeConfigRecord;
        return std::tuple{listField("Id", &R::Id), listField("BgPath", &R::BgPath), listField("Name", &R::Name)};
    }
};
struct HomeConfigDoc {
    std::vector<HomeConfigRecord> homeConfig;
    static constexpr auto fields() { return std::tuple{listField("homeConfig", &HomeConfigDoc::homeConfig)}; }
};

// DB_BGConfig: battlefield backgrounds and their layers.
struct BGLayer {
    // The key is "Zorder" here but "ZOrder" in MenuRecord. Since case counts, "ZOrder" in a layer
    // is skipped and the value stays 0. ScaleX and ScaleY start at 1 independently, so writing
    // only "ScaleX": 2 stretches one axis.
    double Type = 0, IsBg = 0, Index = 0, ParentTag = 0, PosX = 0, PosY = 0, Zorder = 0, ScaleX = 1, ScaleY = 1,
           AniId = 0;
    // NeedLoadRes is a text, not a flag or a number: true or 1 in the file fails the read with
    // "not a text".
    ListText ResPath, ResConfig, ResName, NeedLoadRes;
    static constexpr auto fields() {
        using R = BGLayer;
        return std::tuple{listField("Type", &R::Type),       listField("IsBg", &R::IsBg),
                          listField("Index", &R::Index),     listField("ParentTag", &R::ParentTag),
                          listField("PosX", &R::PosX),       listField("PosY", &R::PosY),
                          listField("Zorder", &R::Zorder),   listField("ScaleX", &R::ScaleX),
                          listField("ScaleY", &R::ScaleY),   listField("AniId", &R::AniId),
                          listField("ResPath", &R::ResPath), listField("ResConfig", &R::ResConfig),
                          listField("ResName", &R::ResName), listField("NeedLoadRes", &R::NeedLoadRes)};
    }
};
struct BGMusic {
    ListText Path;
    // Even a record with one field needs fields(), because its presence is what selects the record
    // reader for a type.
    static constexpr auto fields() { return std::tuple{listField("Path", &BGMusic::Path)}; }
};
struct BGRecord {
    std::optional<double> Id;
    ListText Name;
    // May be unset, and may also be set with an empty Path when the file writes "bgMusic": {}, so
    // test both before using the path.
    std::optional<BGMusic> bgMusic;
    // Layers keep file order; neither Index nor Zorder sorts them while reading.
    std::vector<BGLayer> layers;
    static constexpr auto fields() {
        using R = BGRecord;
        return std::tuple{listField("Id", &R::Id), listField("Name", &R::Name), listField("bgMusic", &R::bgMusic),
                          listField("layers", &R::layers)};
    }
};
struct BGConfigDoc {
    std::vector<BGRecord> BGList;
    static constexpr auto fields() { return std::tuple{listField("BGList", &BGConfigDoc::BGList)}; }
};

// DB_attackShowEffect and DB_skillShowEffect: how an attack or a skill is shown, beat by beat.
struct ShowEffect {
    double aniId = 0, effectHost = 0, effectTag = 0, posX = 0, posY = 0, scaleX = 1, scaleY = 1;
    // Real JSON flags: 1 or 0 fails with "not true or false", the reverse of number fields such as
    // IsBg in BGLayer.
    bool isAttack = false, needSceneShake = false;
    // index is a text here, whereas DramaAction has a number of the same name; "index": 1 fails in
    // an effect but reads well in a drama action.
    ListText endAction, attackSound, index, spineEvent;
    static constexpr auto fields() {
        using R = ShowEffect;
        return std::tuple{listField("aniId", &R::aniId),
                          listField("effectHost", &R::effectHost),
                          listField("effectTag", &R::effectTag),
                          listField("posX", &R::posX),
                          listField("posY", &R::posY),
                          listField("scaleX", &R::scaleX),
                          listField("scaleY", &R::scaleY),
                          listField("isAttack", &R::isAttack),
                          listField("needSceneShake", &R::needSceneShake),
                          listField("endAction", &R::endAction),
                          listField("attackSound", &R::attackSound),
                          listField("index", &R::index),
                          listField("spineEvent", &R::spineEvent)};
    }
};
// The fields an attack and a skill presentation share.
struct ShowRecord {
    ListText attackAction, hurtCoe;
    bool needEffect = false;
    // attackRange and attackPos start at 1, so leaving them out differs from writing 0: a missing
    // attackRange gives 1, a written 0 stays 0. Nothing ties attackCount to the length of
    // effectList while reading.
    double attackCount = 0, beAttackCount = 0, offsetX = 0, offsetY = 0, attackRange = 1, attackPos = 1, attackType = 0;
    std::vector<ShowEffect> effectList;
    // The entries hold pointers to members of ShowRecord. Applied to a derived record they reach
    // its base part, so both derived types can reuse this list unchanged.
    static constexpr auto fields() {
        using R = ShowRecord;
        return std::tuple{listField("attackAction", &R::attackAction),
                          listField("hurtCoe", &R::hurtCoe),
                          listField("needEffect", &R::needEffect),
                          listField("attackCount", &R::attackCount),
                          listField("beAttackCount", &R::beAttackCount),
                          listField("offsetX", &R::offsetX),
                          listField("offsetY", &R::offsetY),
                          listField("attackRange", &R::attackRange),
                          listField("attackPos", &R::attackPos),
                          listField("attackType", &R::attackType),
                          listField("effectList", &R::effectList)};
    }
};
struct AttackShowRecord : ShowRecord {
    ListText attackId, sound_attack;
    // Hides the inherited fields(). Without this definition the type would still count as a record
    // through the base's list, and attackId and sound_attack would be skipped silently. The shared
    // fields come first, at 0 to 10, so attackId is field 11 and sound_attack field 12.
    static constexpr auto fields() {
        using R = AttackShowRecord;
        return std::tuple_cat(ShowRecord::fields(), std::tuple{listField("attackId", &R::attackId),
                                                               listField("sound_attack", &R::sound_attack)});
    }
};
struct AttackShowDoc {
    std::vector<AttackShowRecord> attackShowEffect;
    static constexpr auto fields() {
        return std::tuple{listField("attackShowEffect", &AttackShowDoc::attackShowEffect)};
    }
};
struct SkillShowRecord : ShowRecord {
    ListText skillId, skillNamePath;
    bool isHitDown = false;
    // Built like AttackShowRecord::fields(): a field added to ShowRecord::fields() reaches both
    // types, while one added here affects skills alone. A key must not appear in both parts, since
    // the search stops at the first match and the later member would stay unfilled.
    static constexpr auto fields() {
        using R = SkillShowRecord;
        return std::tuple_cat(ShowRecord::fields(), std::tuple{listField("skillId", &R::skillId),
                                                               listField("skillNamePath", &R::skillNamePath),
                                                               listField("isHitDown", &R::isHitDown)});
    }
};
struct SkillShowDoc {
    std::vector<SkillShowRecord> skillShowEffect;
    static constexpr auto fields() { return std::tuple{listField("skillShowEffect", &SkillShowDoc::skillShowEffect)}; }
};

// DB_ActionList: weapon kinds.
struct ActionRecord {
    double Id = 0;
    ListText Name, ExportJson, Armature;
    static constexpr auto fields() {
        using R = ActionRecord;
        return std::tuple{listField("Id", &R::Id), listField("Name", &R::Name), listField("ExportJson", &R::ExportJson),
                          listField("Armature", &R::Armature)};
    }
};
struct ActionListDoc {
    std::vector<ActionRecord> ActionList;
    static constexpr auto fields() { return std::tuple{listField("ActionList", &ActionListDoc::ActionList)}; }
};

// DB_drama: the opening cut-scene. A timeline is a list of steps, each a list of actions run together.
struct DramaAction {
    // Each action starts from these defaults and takes nothing from the action before it: if one
    // writes "nOpacity": 100 and the next leaves it out, the next holds 255.
    double actionType = 0, nTime = 0, nMovePosX = 0, nMovePosY = 0, nScale = 1, nOpacity = 255, index = 0;
    static constexpr auto fields() {
        using R = DramaAction;
        return std::tuple{listField("actionType", &R::actionType),
                          listField("nTime", &R::nTime),
                          listField("nMovePosX", &R::nMovePosX),
                          listField("nMovePosY", &R::nMovePosY),
                          listField("nScale", &R::nScale),
                          listField("nOpacity", &R::nOpacity),
                          listField("index", &R::index)};
    }
};
using DramaTimeline = std::vector<std::vector<DramaAction>>;
struct DramaInfoRecord {
    double Id = 0, nType = 0, nPosX = 0, nPosY = 0, nScale = 1, nOpacity = 255;
    // Unlike the plain ListText fields, this tells a missing path (unset) from one written as an
    // empty text (set, empty).
    std::optional<ListText> BgResPath;
    // The outer index is the step, the inner one the action, so
    // "/DramaInfo/0/ActionList/1/2/nTime" is the third action of the second step. An empty step []
    // is kept as an empty inner list; a null step fails with "not a list".
    DramaTimeline ActionList;
    static constexpr auto fields() {
        using R = DramaInfoRecord;
        return std::tuple{listField("Id", &R::Id),
                          listField("nType", &R::nType),
                          listField("nPosX", &R::nPosX),
                          listField("nPosY", &R::nPosY),
                          listField("nScale", &R::nScale),
                          listField("nOpacity", &R::nOpacity),
                          listField("BgResPath", &R::BgResPath),
                          listField("ActionList", &R::ActionList)};
    }
};
struct DramaTextRecord {
    ListText TextContent;
    double nType = 0, nOpacity = 255;
    DramaTimeline TextActionList;
    static constexpr auto fields() {
        using R = DramaTextRecord;
        return std::tuple{listField("TextContent", &R::TextContent), listField("nType", &R::nType),
                          listField("nOpacity", &R::nOpacity), listField("TextActionList", &R::TextActionList)};
    }
};
struct DramaDoc {
    // The two lists are read independently; nothing checks that they have the same length or pairs
    // their records.
    std::vector<DramaInfoRecord> DramaInfo;
    std::vector<DramaTextRecord> TextInfo;
    static constexpr auto fields() {
        return std::tuple{listField("DramaInfo", &DramaDoc::DramaInfo), listField("TextInfo", &DramaDoc::TextInfo)};
    }
};

// DB_rank: the leaderboard menu and its sub-rankings.
struct SubRankRecord {
    ListText name;
    bool showMyRank = false;
    // Optional, so a sub-ranking without a subType cannot pass for subType 0; rankType in
    // RankRecord is a plain number and does not keep that difference.
    std::optional<double> subType;
    static constexpr auto fields() {
        using R = SubRankRecord;
        return std::tuple{listField("name", &R::name), listField("showMyRank", &R::showMyRank),
                          listField("subType", &R::subType)};
    }
};
struct RankRecord {
    ListText name;
    double rankType = 0;
    // Held by value inside the category, so a pointer to a sub-ranking stays valid only while the
    // loaded document that owns the category is held.
    std::vector<SubRankRecord> subRankList;
    static constexpr auto fields() {
        using R = RankRecord;
        return std::tuple{listField("name", &R::name), listField("rankType", &R::rankType),
                          listField("subRankList", &R::subRankList)};
    }
};
struct RankListDoc {
    std::vector<RankRecord> rankList;
    static constexpr auto fields() { return std::tuple{listField("rankList", &RankListDoc::rankList)}; }
};

}  // namespace tables
