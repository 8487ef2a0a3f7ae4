// Every module through the real loader, and the stated facts of the shipped tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/data/DBModules.h"
#include "game/data/tableRegistry.h"
#include "host/FileUtils.h"

using tables::Cell;
using tables::RowPtr;

namespace {

// The 85 modules: 75 generated tables and 10 hand-written list modules.
const std::vector<std::string> kAllModules = {
    "DB_AnimationList",
    "DB_Fellow",
    "DB_activity",
    "DB_activity_allfund",
    "DB_activity_arena",
    "DB_activity_daily_recharge",
    "DB_activity_fightrank",
    "DB_activity_fund",
    "DB_activity_invate",
    "DB_activity_invite",
    "DB_activity_level",
    "DB_activity_res",
    "DB_activity_total",
    "DB_arena_reward",
    "DB_arena_shop",
    "DB_box",
    "DB_box_random",
    "DB_buff",
    "DB_buy_dungeon",
    "DB_buy_energy",
    "DB_buy_money",
    "DB_career",
    "DB_career_resouse",
    "DB_cheer_unlock",
    "DB_corps_contribute",
    "DB_corps_head",
    "DB_corps_level",
    "DB_corps_privilege",
    "DB_corps_reward",
    "DB_detetion_level",
    "DB_detetion_money",
    "DB_detetion_reward",
    "DB_detetion_robot",
    "DB_draw",
    "DB_dungeon",
    "DB_dungeon_box",
    "DB_dungeon_drama",
    "DB_dungeon_drop",
    "DB_dungeon_drop_special",
    "DB_dungeon_normal",
    "DB_dungeon_resouse",
    "DB_dungeon_special",
    "DB_dungeon_special_total",
    "DB_dungeon_specoal_res",
    "DB_equip_evolution",
    "DB_equip_strengthen",
    "DB_equip_strengthen_cost",
    "DB_evolution",
    "DB_exp_career",
    "DB_exp_ranks",
    "DB_fate",
    "DB_first_recharge",
    "DB_guide",
    "DB_head",
    "DB_item",
    "DB_item_exp",
    "DB_mail_config",
    "DB_monster_battle",
    "DB_month_card",
    "DB_recharge",
    "DB_rising_star",
    "DB_robot",
    "DB_seven_day",
    "DB_shop",
    "DB_skill",
    "DB_skill_cost",
    "DB_star_track",
    "DB_story",
    "DB_task",
    "DB_task_daily",
    "DB_thirty_day",
    "DB_unlock",
    "DB_vip",
    "DB_vip_box",
    "DB_vip_description",
    "DB_ActionList",
    "DB_BGConfig",
    "DB_HomeConfig",
    "DB_MainMenu",
    "DB_MainSceneNPC",
    "DB_ResInfo",
    "DB_attackShowEffect",
    "DB_drama",
    "DB_rankList",
    "DB_skillShowEffect",
};

// The file a module is read from, "" when neither a package nor the shipped resources have it.
std::string fileOf(const std::string& module) {
    // An unknown module and a module without a file both give "", so callers that only test for
    // empty cannot tell them apart.
    auto* m = tables::findModule(module);
    return m ? host::FileUtils::getInstance().fullPathForFilename(m->path() + ".json") : "";
}

// Falls back to -1 where the cell gives no integer, so a blank cell cannot pass for an expected 0.
std::int64_t num(const RowPtr& r, const char* column) { return r->cell(column).integer(-1); }
// Copies the text into a string of its own, so the result does not depend on the row staying
// alive.
std::string txt(const RowPtr& r, const char* column) { return std::string(r->cell(column).text()); }
std::vector<std::string> listOf(const Cell& c) { return {c.list().begin(), c.list().end()}; }
// Takes the array by reference so that N is deduced. It also checks that each column's stored
// index equals its position, since cells are reached by that index. EXPECT does not stop the loop,
// so the full list is returned even after a mismatch.
template <class C, std::size_t N>
std::vector<std::string> namesOf(const C (&columns)[N]) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(columns[i].index, i) << columns[i].name;
        out.emplace_back(columns[i].name);
    }
    return out;
}

// Ids come in the order of the table's rows, which lets callers check order as well as content.
// The table must exist, as the result of findTable is used without a check.
std::vector<std::int64_t> idsOf(const std::string& module) {
    std::vector<std::int64_t> ids;
    for (auto& r : tables::findTable(module)->rows()) ids.push_back(r->id());
    return ids;
}

// The generated table when its file is shipped; the test is skipped otherwise.
#define REQUIRE_TABLE(name) \
    if (fileOf(name).empty()) GTEST_SKIP() << (name) << " has no data file yet";

// Checks the registry against the list above in both directions: a module missing from either side
// makes the sets differ. The size is checked on its own because a set would swallow a name listed
// twice.
TEST(AllTables, RegistryHasTheEightyFiveModules) {
    EXPECT_EQ(kAllModules.size(), 85u);
    std::set<std::string> a(kAllModules.begin(), kAllModules.end()),
        b(tables::moduleNames().begin(), tables::moduleNames().end());
    EXPECT_EQ(a, b);
    int generated = 0;
    // isGenerated counts as 0 or 1, so the sum is the number of generated tables; the other 10 of
    // the 85 are the list modules.
    for (auto& n : kAllModules) generated += tables::findModule(n)->isGenerated();
    EXPECT_EQ(generated, 75);
    // A module's name, its file and its data name can all differ. DB_rankList is read from the
    // file DB_rank, and that file name is not itself a module, so lookups must use the module
    // name.
    EXPECT_EQ(tables::findModule("DB_rankList")->path(), "Scripts/data/DB_rank");
    EXPECT_EQ(tables::findModule("DB_rank"), nullptr);
    EXPECT_EQ(tables::findTable("DB_AnimationList")->dataName(), "AnimationList_DB");
    EXPECT_EQ(tables::findTable("DB_unlock")->dataName(), "unlock");
}

// The generated column ids name every shipped table's columns in the file's order, so a table whose
// columns changed without tools/tablegen/table_columns.py run again fails here.
TEST(AllTables, GeneratedColumnIdsMatchTheShippedFiles) {
    // One generated module: its name as text and its column names in index order.
    struct Generated {
        const char* module;
        std::vector<std::string> columns;
    };
// NOLINTNEXTLINE(bugprone-macro-parentheses): NAME is a namespace
#define GENERATED_COLUMNS(NAME) {#NAME, namesOf(NAME::columns)},
    // TABLES_GENERATED_MODULES applies the macro to each generated module. For DB_vip it yields
    // {"DB_vip", namesOf(DB_vip::columns)}, with the trailing comma separating the entries, so a
    // newly generated table joins this test without an edit here.
    const Generated generated[] = {TABLES_GENERATED_MODULES(GENERATED_COLUMNS)};
#undef GENERATED_COLUMNS
    for (const auto& g : generated) {
        SCOPED_TRACE(g.module);
        if (fileOf(g.module).empty()) continue;
        // Comparing vectors checks the order too. A column inserted in the middle of a file would
        // shift each index after it, and a lookup by generated id would then read the neighbouring
        // cell.
        EXPECT_EQ(tables::findTable(g.module)->keys(), g.columns);
    }
}

TEST(AllTables, EveryShippedModuleLoads) {
    // Modules without a file are gathered rather than skipped at once, so one absent file does not
    // keep the others from being checked.
    std::vector<std::string> missing;
    for (auto& name : kAllModules) {
        if (fileOf(name).empty()) {
            missing.push_back(name);
            continue;
        }
        SCOPED_TRACE(name);
        // loadModule wants the module's path and not its name; the two differ for DB_rankList.
        EXPECT_TRUE(tables::loadModule(tables::findModule(name)->path()));
        EXPECT_TRUE(tables::findModule(name)->hasData());
        // findTable gives null for modules that are not tables, and for those hasData is the only
        // check. A table must have at least one row and have id as its first column.
        if (auto* t = tables::findTable(name)) {
            EXPECT_GT(t->getdatalen(), 0u);
            EXPECT_EQ(t->keys().front(), "id");
        }
    }
    // Comes last because GTEST_SKIP leaves the test. A failure recorded earlier still counts as a
    // failure.
    if (!missing.empty()) {
        std::string list;
        for (auto& m : missing) list += " " + m;
        GTEST_SKIP() << missing.size() << " modules have no data file yet:" << list;
    }
}

// The 48 heads are made of 16 plain heads, 16 changed ones for the same heroes, two for hero 108
// and seven pairs: 16 + 16 + 2 + 14 = 48.
TEST(FrameTables, Heads) {
    ASSERT_EQ(DB_head::getdatalen(), 48u);
    std::vector<std::int64_t> expectIds;
    for (int i = 101; i <= 148; ++i) expectIds.push_back(i);
    EXPECT_EQ(idsOf("DB_head"), expectIds);
    // Heroes of the first block in head order. The ids have gaps (108, 111 and 115 are absent, for
    // example), so the hero cannot be worked out from the head id and has to be listed.
    const std::int64_t first[] = {101, 102, 103, 104, 105, 106, 107, 109, 110, 112, 113, 114, 116, 117, 121, 122};
    for (int k = 0; k < 16; ++k) {
        // The changed head lies 16 after the plain one. For k = 6 these are heads 107 and 123,
        // both for hero 107, whose plain head has star 0 where the others have 4.
        auto normal = DB_head::getDataById(101 + k), changed = DB_head::getDataById(117 + k);
        EXPECT_EQ(num(normal, "career_id"), first[k]);
        EXPECT_EQ(num(normal, "star"), first[k] == 107 ? 0 : 4);
        EXPECT_EQ(num(normal, "is_change"), 0);
        EXPECT_EQ(num(changed, "career_id"), first[k]);
        EXPECT_EQ(num(changed, "star"), 5);
        EXPECT_EQ(num(changed, "is_change"), 1);
    }
    EXPECT_EQ(num(DB_head::getDataById(133), "career_id"), 108);
    EXPECT_EQ(num(DB_head::getDataById(133), "star"), 0);
    EXPECT_EQ(num(DB_head::getDataById(134), "star"), 5);
    const std::int64_t pairs[] = {111, 118, 123, 124, 125, 126, 127};
    for (int k = 0; k < 7; ++k) {
        // From 135 on, plain and changed heads alternate instead of forming blocks: k = 0 gives
        // 135 and 136 for hero 111, k = 6 gives 147 and 148 for hero 127.
        auto a = DB_head::getDataById(135 + 2 * k), b = DB_head::getDataById(136 + 2 * k);
        EXPECT_EQ(num(a, "career_id"), pairs[k]);
        EXPECT_EQ(num(b, "career_id"), pairs[k]);
        // Packs two cells into one number: 40 is star 4 and not changed, 51 is star 5 and changed.
        EXPECT_EQ(num(a, "star") * 10 + num(a, "is_change"), 40);
        EXPECT_EQ(num(b, "star") * 10 + num(b, "is_change"), 51);
    }
    // Every head shows a hero that has a look.
    if (!fileOf("DB_career_resouse").empty()) {
        for (auto& r : tables::findTable("DB_head")->rows())
            EXPECT_NE(DB_career_resouse::getDataById(r->cell("career_id")), nullptr) << r->id();
    }
}

TEST(FrameTables, UnlockRows) {
    // Expected cells of one row: level limit, whether the unlock is announced, first guide step (0
    // for none) and title image. A null name means the exact text is not pinned, only that there
    // is one. The text "nil" is what the table itself stores where there is no image.
    struct Row {
        const char* name;
        int lvl, pop, start;
        const char* img;
    } rows[] = {
        {"角色", 0, 0, 0, "ui_xgnkq_wz_js.png"},
        {"装备", 0, 0, 0, "ui_xgnkq_wz_zb.png"},
        {"普通副本", 0, 0, 0, "nil"},
        {"充值", 0, 0, 0, "nil"},
        {"签到", 0, 0, 0, "nil"},
        {"VIP", 0, 0, 0, "nil"},
        {"活动", 0, 0, 0, "nil"},
        {"背包", 0, 0, 0, "nil"},
        {"图鉴", 0, 0, 0, "nil"},
        {"好友", 0, 0, 0, "nil"},
        {"召唤", 3, 1, 40, "ui_xgnkq_wz_zh.png"},
        {"任务", 6, 1, 170, "ui_xgnkq_wz_zxrw.png"},
        {"精英副本", 8, 1, 200, "ui_xgnkq_wz_jyfb.png"},
        {"试练副本", 10, 1, 210, "ui_xgnkq_wz_sl.png"},
        {"竞技场", 11, 1, 230, "ui_xgnkq_wz_jjc.png"},
        {"星痕", 18, 1, 0, "ui_xgnkq_wz_xh.png"},
        {nullptr, 30, 1, 0, "ui_xgnkq_wz_vnjd.png"},
        {"排行榜", 15, 0, 0, "nil"},
        {"助威", 20, 1, 0, "ui_xgnkq_wz_zw.png"},
        {"组织", 25, 1, 0, "ui_xgnkq_wz_zz.png"},
        {"技能升级", 4, 1, 80, "ui_xgnkq_wz_jnsj.png"},
        {"装备强化", 7, 1, 180, "ui_xgnkq_wz_zbqh.png"},
        {"日常任务", 12, 1, 240, "ui_xgnkq_wz_rcrw.png"},
        {"装备进阶", 14, 1, 250, "ui_xgnkq_wz_zbjj.png"},
        {"角色进化", 10, 0, 0, "nil"},
        {"扫荡", 14, 0, 0, "nil"},
        {"购买钞票", 7, 0, 0, "nil"},
        {"购买体力", 14, 0, 0, "nil"},
    };
    // Must be an ASSERT: the loop below runs to the table's length and indexes rows with it, so a
    // longer table would read past the array.
    ASSERT_EQ(DB_unlock::getdatalen(), 28u);
    for (std::size_t i = 1; i <= DB_unlock::getdatalen(); ++i) {
        SCOPED_TRACE(i);
        auto r = DB_unlock::getDataById(i);
        ASSERT_NE(r, nullptr);
        auto& want = rows[i - 1];
        // Row i describes function i, so the row id and func_id can be used for each other.
        EXPECT_EQ(num(r, "func_id"), static_cast<std::int64_t>(i));
        if (want.name) {
            EXPECT_EQ(txt(r, "name"), want.name);
        }
        EXPECT_FALSE(txt(r, "name").empty());
        EXPECT_EQ(num(r, "lvl_limit"), want.lvl);
        EXPECT_EQ(num(r, "is_need_pop"), want.pop);
        EXPECT_EQ(num(r, "guide_id_start"), want.start);
        EXPECT_EQ(txt(r, "title_img"), want.img);
        EXPECT_EQ(num(r, "section_limit"), 0);
        EXPECT_EQ(num(r, "other_limit_2"), 0);
        // Every announced guide starts at a step of the guide table.
        if (want.start) {
            EXPECT_NE(DB_guide::getDataById(r->cell("guide_id_start")), nullptr);
        }
    }
    // An id past the last row gives null instead of failing, and callers have to test for it.
    EXPECT_EQ(DB_unlock::getDataById(29), nullptr);
}

TEST(FrameTables, GuideSteps) {
    ASSERT_EQ(DB_guide::getdatalen(), 141u);
    auto ids = idsOf("DB_guide");
    // The opening steps are not consecutive: 8, 9 and 17 to 19 do not exist, so the next step
    // cannot be found by simply adding one.
    std::vector<std::int64_t> early;
    for (auto id : ids)
        if (id <= 21) early.push_back(id);
    EXPECT_EQ(early, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 20, 21}));
    // for_record holds the id of another step, here 10 for step 7 and 20 for step 14, and not a
    // flag.
    EXPECT_EQ(num(DB_guide::getDataById(7), "for_record"), 10);
    EXPECT_EQ(num(DB_guide::getDataById(14), "for_record"), 20);
    // Widget 507 on screen 206, the mainMenu, matches the Id of the last button in the
    // MainMenuLists test; renumbering that button would leave this step pointing at nothing.
    EXPECT_EQ(num(DB_guide::getDataById(20), "widget_tag"), 507);
    EXPECT_EQ(num(DB_guide::getDataById(20), "bg_tag"), 206);

    // Some of the steps that the screens name.
    for (int step : {57,  62,  61,  80,  81,  83,  100, 140, 141, 151, 170, 180, 185,
                     200, 210, 222, 230, 240, 250, 252, 253, 254, 260, 300, 310, 320})
        EXPECT_NE(DB_guide::getDataById(step), nullptr) << step;

    // Each step names its screen by layer id and class alike (0: a screen that guides itself).
    const std::map<std::int64_t, std::string> classes = {{200, "homeLayer"},
                                                         {206, "mainMenu"},
                                                         {3000, "topMenu"},
                                                         {3503, "winLayer"},
                                                         {3698, "confirmItemDialog"},
                                                         {1010, "dungeonLayer"},
                                                         {1011, "dungeonSecondaryLayer"},
                                                         {1052, "teamConfigLayer"},
                                                         {0, "layer"},
                                                         {1001, "fellowLayer"},
                                                         {1003, "equipLayer"},
                                                         {1004, "fellowAtlasLayer"},
                                                         {1005, "friendLayer"},
                                                         {1012, "SDungenEntryLayer"},
                                                         {1013, "SDungenSelectLayer"},
                                                         {1014, "SDungenDifficultyLayer"},
                                                         {1015, "sweepResultLayer"},
                                                         {1020, "arenaLayer"},
                                                         {1030, "summonLayer"},
                                                         {1053, "taskLayer"},
                                                         {3603, "itemGainPathLayer"},
                                                         {3605, "characterInfoLayer"},
                                                         {3606, "jewelExchangeLayer"}};
    // Looked up once before the loop, since the answer is the same for each row.
    const bool haveLooks = !fileOf("DB_career_resouse").empty();
    std::set<std::int64_t> earlyJumps;
    for (auto& r : tables::findTable("DB_guide")->rows()) {
        SCOPED_TRACE(r->id());
        EXPECT_EQ(num(r, "step_id"), r->id());
        // 0 means no target in both columns. Any other value has to be the id of an existing step,
        // or the guide would be sent to a row that is not there.
        for (const char* col : {"for_record", "guide_jump"})
            if (num(r, col) != 0) {
                EXPECT_NE(DB_guide::getDataById(r->cell(col)), nullptr) << col;
            }
        // Collects the jump targets of the opening steps; the set drops repeats, so several steps
        // may share a target.
        if (r->id() <= 21 && num(r, "guide_jump")) earlyJumps.insert(num(r, "guide_jump"));
        auto screen = classes.find(num(r, "bg_tag"));
        // Has to stop the test here, because the next check reads through the iterator. A new
        // screen therefore needs an entry in the map above before a step can name it.
        ASSERT_NE(screen, classes.end()) << num(r, "bg_tag");
        EXPECT_EQ(txt(r, "bg_class"), screen->second);
        // A cell holding a number or nothing fails here, even though it might still be printable.
        EXPECT_TRUE(r->cell("guider_text").isText());
        // Spelled out as 0 or 1 so that the -1 num gives for a blank cell fails as well.
        for (const char* col : {"guider_show", "arrow_show", "widget_reset_pos"})
            EXPECT_TRUE(num(r, col) == 0 || num(r, col) == 1) << col;
        if (haveLooks) {
            EXPECT_NE(DB_career_resouse::getDataById(r->cell("guider_career_id")), nullptr);
        }
    }
    EXPECT_EQ(earlyJumps, (std::set<std::int64_t>{7, 12, 15, 20, 21}));
}

TEST(FrameTables, SceneSheets) {
    const char* login[] = {"Image/Common/OutputCommon_01.plist",      "Image/Fight/FightMenuUI/zdui.plist",
                           "Image/Login/OutputDengluUI.plist",        "Image/Login/OutputgonggaoUI.plist",
                           "Image/Icon/Icon/OutputIconHead_01.plist", "Image/Game/MailBox/OutputYouxiangUI.plist"};
    const char* fight[] = {"Image/Fight/FightMenuUI/dhdt_bx.plist", "Image/Fight/FightMenuUI/zdui.plist",
                           "Image/Fight/FightMenuUI/zdks.plist", "Image/Fight/FightMenuUI/dhdtccg.plist",
                           "Image/Icon/Icon/Icon_tx_01.plist"};
    // The member pointer picks which list of the document is counted.
    EXPECT_EQ(DB_ResInfo::module().count(&tables::ResInfoDoc::ResInfo), 4u);
    // Returns a copy of the path list, so the main and drama lists below do not depend on the
    // record they came from.
    auto sheets = [](int scene) { return DB_ResInfo::getResInfoWithId(scene)->ResPath; };
    // Both lists are compared in order, so moving a sheet within a scene fails as well as adding
    // or dropping one.
    EXPECT_EQ(sheets(1), std::vector<std::string>(std::begin(login), std::end(login)));
    EXPECT_EQ(sheets(3), std::vector<std::string>(std::begin(fight), std::end(fight)));
    auto main = sheets(2), drama = sheets(4);
    EXPECT_EQ(main.size(), 64u);
    EXPECT_EQ(drama.size(), 34u);
    // Scene 4 brings no sheet of its own: each of its 34 is also among the 64 of scene 2. A sheet
    // added for the drama scene must be added to the main scene too.
    for (auto& d : drama) EXPECT_NE(std::find(main.begin(), main.end(), d), main.end()) << d;
    for (int s = 1; s <= 4; ++s)
        for (auto& p : sheets(s)) EXPECT_TRUE(p.ends_with(".plist")) << p;
    // Scene ids start at 1 and the array at 0, hence s - 1 below.
    const char* des[] = {"CommonScene", "MainScene", "FightScene", "DramaScene"};
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(DB_ResInfo::getResInfoWithId(s)->Des, des[s - 1]);
}

TEST(FrameTables, MainMenuLists) {
    EXPECT_EQ(DB_MainMenu::getHeadMenuLength(), 3u);
    EXPECT_EQ(DB_MainMenu::getRoleDataMenuLength(), 3u);
    EXPECT_EQ(DB_MainMenu::getTopFunctionMenuLength(), 4u);
    ASSERT_EQ(DB_MainMenu::getMainMenuDataLength(), 10u);
    // The label class goes with the kind of font. The two entries of class 2 use a .png number
    // atlas, the one of class 1 has a font size, and the role data entries of class 3 use a .fnt
    // file.
    const int headClass[] = {2, 2, 1};
    for (int i = 1; i <= 3; ++i) {
        auto h = DB_MainMenu::getHeadMenuWithIdx(i);
        // Positions start at 1 and each menu has its own hundred: the head menu has Ids 100 to
        // 102, role data 200 to 202 and the top functions 300 to 303.
        EXPECT_EQ(h->Id, 99 + i);
        EXPECT_EQ(h->label->class_, headClass[i - 1]);
        auto r = DB_MainMenu::getRoleDataMenuWithIdx(i);
        EXPECT_EQ(r->Id, 199 + i);
        EXPECT_EQ(r->label->class_, 3);
        EXPECT_EQ(r->label->AtlasFont, "fonts/res_num_bmfont.fnt");
        EXPECT_DOUBLE_EQ(r->label->Scale, 1.1);
    }
    EXPECT_EQ(DB_MainMenu::getHeadMenuWithIdx(1)->label->AtlasFont, "fonts/normal_number_w15_h20.png");
    EXPECT_EQ(DB_MainMenu::getHeadMenuWithIdx(2)->label->AtlasFont, "fonts/vip_number_w31_h39.png");
    EXPECT_EQ(DB_MainMenu::getHeadMenuWithIdx(3)->label->FontSize, 25);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(DB_MainMenu::getTopFunctionMenuWithIdx(i)->Id, 299 + i);

    // One expected button. A base of 0 marks an anchor, which has no baseTag in the data; the
    // other buttons name the anchor they are placed from, with a direction, a spacing and a small
    // shift.
    struct Btn {
        int id, base, dx, dy, offset, x, y;
    } list[] = {{400, 0, 1, 1, 10, -50, -50}, {401, 400, 0, -1, 10, 0, 0}, {500, 0, 1, 0, 20, -50, 50},
                {501, 500, -1, 0, 20, 0, 10}, {502, 500, -2, 0, 20, 0, 3}, {503, 500, -3, 0, 20, 0, 0},
                {504, 500, -4, 0, 20, 0, -7}, {505, 500, -5, 0, 20, 0, 0}, {506, 500, -6, 0, 22, 0, -4},
                {507, 500, 0, 1, 22, 0, 0}};
    // Follows the anchors in list order: 400 serves 401, then 500 serves 501 to 507.
    int lastAnchor = 0;
    for (int i = 1; i <= 10; ++i) {
        auto m = DB_MainMenu::getMainMenuDataWithIdx(i);
        auto& w = list[i - 1];
        SCOPED_TRACE(w.id);
        EXPECT_EQ(m->Id, w.id);
        EXPECT_EQ(m->directionX, w.dx);
        EXPECT_EQ(m->directionY, w.dy);
        EXPECT_EQ(m->offset, w.offset);
        EXPECT_EQ(m->PosX, w.x);
        EXPECT_EQ(m->PosY, w.y);
        if (w.base == 0) {
            // An anchor must leave baseTag out altogether; a stored 0 would be a value and fail
            // here.
            EXPECT_FALSE(m->baseTag);
            lastAnchor = w.id;
        } else {
            EXPECT_EQ(m->baseTag, w.base);
            EXPECT_EQ(w.base, lastAnchor);  // placed from the last anchor before it
        }
    }
    EXPECT_EQ(DB_MainMenu::getMainMenuDataWithIdx(11), nullptr);
}

TEST(FrameTables, HomeEntrances) {
    // role tells figures from plain places. Entrances with role 1 have an animation and a speech
    // bubble image, those with 0 have no animation. Tags do not follow the ids: entrance 3 has tag
    // 100 and entrance 4 has 103.
    struct Npc {
        int id, tag, role;
    } npcs[] = {{1, 101, 1}, {2, 102, 1}, {3, 100, 0}, {4, 103, 1}, {5, 105, 0}, {6, 106, 0}};
    ASSERT_EQ(DB_MainSceneNPC::getNPCInfoLength(), 6u);
    for (auto& n : npcs) {
        auto r = DB_MainSceneNPC::getNPCInfoWithId(n.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Tag, n.tag);
        EXPECT_EQ(r->IsRoleNpc, n.role);
        EXPECT_EQ(r->NPC_Ani.has_value(), n.role == 1);
        // Looking up by tag has to lead to the very record found by id, so no two entrances may
        // share a tag.
        EXPECT_EQ(DB_MainSceneNPC::getNPCInfoWithTag(n.tag), r);
        for (std::string_view path : {r->NormalPath.view(), r->ImgPathPressed.view()})
            EXPECT_TRUE(path.starts_with("Image/Game/Home/"));
        if (n.role) {
            EXPECT_EQ(r->BubbleImg, "Image/Game/Home/bubble.png");
        }
    }
    EXPECT_EQ(DB_HomeConfig::module().count(&tables::HomeConfigDoc::homeConfig), 3u);
}

TEST(BattleTables, Buffs) {
    // Expected cells of one buff. Types 1 and 3 are the raising ones and 2 and 4 the lowering
    // ones, in step with the debuff flag. The attribute numbers follow the names: 2 attack, 3
    // defence, 4 speed, 5 hit, 6 dodge, 7 critical.
    struct Buff {
        int id;
        const char* name;
        int type, debuff, attr, init, grow;
    } buffs[] = {
        {1001, "攻击下降", 2, 1, 2, 150000, 13500}, {1002, "防御下降", 2, 1, 3, 160000, 13300},
        {1003, "速度下降", 2, 1, 4, 17000, 1157},   {1004, "命中下降", 2, 1, 5, 36000, 2600},
        {1005, "暴击下降", 2, 1, 7, 38000, 2560},   {1006, "攻击提升", 1, 0, 2, 190000, 13000},
        {1007, "防御提升", 1, 0, 3, 200000, 12800}, {1008, "速度提升", 1, 0, 4, 21000, 1270},
        {1009, "命中提升", 1, 0, 5, 44000, 2520},   {1010, "闪避提升", 1, 0, 6, 46000, 2500},
        {1011, "暴击提升", 1, 0, 7, 48000, 2460},   {1012, "攻击下降", 4, 1, 2, 80000, 5120},
        {1013, "防御下降", 4, 1, 3, 8400, 5080},    {1014, "速度下降", 4, 1, 4, 8800, 504},
        {1015, "命中下降", 4, 1, 5, 18400, 1000},   {1016, "暴击下降", 4, 1, 7, 19200, 984},
        {1017, "攻击提升", 3, 0, 2, 100000, 4880},  {1018, "防御提升", 3, 0, 3, 104000, 4840},
        {1019, "速度提升", 3, 0, 4, 10800, 480},    {1020, "命中提升", 3, 0, 5, 22400, 944},
        {1021, "闪避提升", 3, 0, 6, 23200, 936},    {1022, "暴击提升", 3, 0, 7, 24000, 928},
        {1023, "暴击提升", 1, 0, 7, 35000, 2662},
    };
    ASSERT_EQ(DB_buff::getdatalen(), 23u);
    for (auto& b : buffs) {
        SCOPED_TRACE(b.id);
        // Found by id because names repeat: 1011 and 1023 share name, type and attribute and
        // differ only in their start and growth values.
        auto r = DB_buff::getDataById(b.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(txt(r, "name"), b.name);
        EXPECT_EQ(num(r, "buff_type"), b.type);
        EXPECT_EQ(num(r, "is_debuff"), b.debuff);
        EXPECT_EQ(num(r, "effect_attr1"), b.attr);
        EXPECT_EQ(num(r, "attr1_init"), b.init);
        EXPECT_EQ(num(r, "attr1_grow"), b.grow);
        EXPECT_EQ(num(r, "timing"), 2);
        // One check for three cells: a buff changes a single attribute, so the second attribute,
        // its start and its growth are all 0.
        EXPECT_EQ(num(r, "effect_attr2") + num(r, "attr2_init") + num(r, "attr2_grow"), 0);
        EXPECT_EQ(num(r, "survival_time"), 2);
        EXPECT_EQ(num(r, "can_cleansing"), 1);
        EXPECT_EQ(num(r, "buff_specaleffect"), 1000);
    }
    // Every buff a skill names exists.
    if (!fileOf("DB_skill").empty())
        for (auto& s : tables::findTable("DB_skill")->rows())
            if (num(s, "buff")) {
                EXPECT_NE(DB_buff::getDataById(s->cell("buff")), nullptr) << s->id();
            }
}

// Checks one battle background layer by layer, then two rules for the whole list. Of the 12 layers
// in background 120, one is the main picture, seven are images and three are shake animations,
// which leaves one for the police car.
TEST(BattleTables, Backgrounds) {
    auto bg = DB_BGConfig::getBGDataWithId(120);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->bgMusic->Path, "Audio/battle001.mp3");
    auto& layers = bg->layers;
    ASSERT_EQ(layers.size(), 12u);
    EXPECT_EQ(layers[0].IsBg, 1);
    EXPECT_EQ(layers[0].Type, 0);
    EXPECT_EQ(layers[0].Index, 0);
    EXPECT_EQ(layers[0].Zorder, 0);
    EXPECT_EQ(layers[0].ResPath, "Image/Fight/FightBg/scene1/sence_01.jpg");
    std::set<int> images, shakes;
    // Starts at 1 because layer 0, the main picture, was checked above and is the only one with
    // IsBg set.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        auto& l = layers[i];
        EXPECT_EQ(l.IsBg, 0);
        int index = static_cast<int>(l.Index);
        // Type 0 is a still image and type 4 an animation. The images lie at depths 20 to 22 and
        // the car at 18, so the car passes behind them.
        if (l.Type == 0) {
            images.insert(index);
            EXPECT_GE(l.Zorder, 20);
            EXPECT_LE(l.Zorder, 22);
        } else if (l.ResName == "shakeAni") {
            shakes.insert(index);
            EXPECT_EQ(l.Type, 4);
        } else {
            // Reached by any layer that is neither an image nor a shake, so a new kind of layer
            // fails here until it gets a branch of its own.
            EXPECT_EQ(index, 5);
            EXPECT_EQ(l.Type, 4);
            EXPECT_EQ(l.ResPath, "Image/Fight/FightBg/scene1/PoliceCar.json");
            EXPECT_EQ(l.ResName, "normal");
            EXPECT_EQ(l.Zorder, 18);
        }
    }
    // The sets ignore the order of the layers but pin their indexes.
    EXPECT_EQ(images, (std::set<int>{1, 2, 3, 4, 10, 11, 12}));
    EXPECT_EQ(shakes, (std::set<int>{7, 8, 9}));

    auto opening = DB_BGConfig::getBGDataWithId(123);
    ASSERT_NE(opening, nullptr);
    // Only the presence of a layer with index 1 matters for background 123, wherever it stands in
    // the list.
    bool hasTag1 = false;
    for (auto& l : opening->layers) hasTag1 |= l.Index == 1;
    EXPECT_TRUE(hasTag1);
    // Every background has its main image first, and every stage names a background that exists.
    for (auto& rec : DB_BGConfig::module().document()->BGList) {
        // Has to stop the test on an empty list, since the next line reads the first layer.
        ASSERT_FALSE(rec.layers.empty());
        EXPECT_EQ(rec.layers[0].IsBg, 1);
    }
    for (const char* stages : {"DB_dungeon", "DB_dungeon_special"})
        if (!fileOf(stages).empty())
            for (auto& r : tables::findTable(stages)->rows())
                if (!r->cell("dungeon_scene").isEmpty()) {
                    EXPECT_NE(DB_BGConfig::getBGDataWithId(r->cell("dungeon_scene")), nullptr)
                        << stages << " " << r->id();
                }
}

TEST(BattleTables, AnimationsAndShowEffects) {
    auto a1000 = DB_AnimationList::getDataById(1000);
    ASSERT_NE(a1000, nullptr);
    EXPECT_EQ(txt(a1000, "name"), "transform1");
    EXPECT_EQ(txt(a1000, "config"), "Ani/transform/transform1_config.plist");
    // An animation is stored in one of two forms: 1000 lists sheets and has a config file, while
    // 1001 lists its 26 frames as single .png files.
    EXPECT_EQ(listOf(a1000->cell("resPath")),
              (Cell::List{"Ani/transform/transform1.plist", "Ani/transform/transform2.plist",
                          "Ani/transform/transform3.plist"}));
    auto frames = DB_AnimationList::getDataById(1001)->cell("resPath").list();
    EXPECT_EQ(frames.size(), 26u);
    for (auto& f : frames) EXPECT_TRUE(f.ends_with(".png"));
    for (int id : {1001, 1012, 1026, 1035, 1037, 1057, 1072, 1087, 1108, 1205})
        EXPECT_NE(DB_AnimationList::getDataById(id), nullptr) << id;

    // Shared by the attack and the skill tables. An aniId of 0 means the beat has no animation and
    // is passed over; any other must exist in the animation list.
    auto checkEffects = [](const std::vector<tables::ShowEffect>& effects) {
        for (auto& e : effects)
            if (e.aniId) {
                EXPECT_NE(DB_AnimationList::getDataById(e.aniId), nullptr) << e.aniId;
            }
    };
    for (auto& rec : DB_attackShowEffect::module().document()->attackShowEffect) {
        SCOPED_TRACE(rec.attackId);
        EXPECT_EQ(rec.attackRange, 1);
        if (rec.needEffect) {
            EXPECT_FALSE(rec.effectList.empty());
        }
        checkEffects(rec.effectList);
    }
    for (auto& rec : DB_skillShowEffect::module().document()->skillShowEffect) {
        SCOPED_TRACE(rec.skillId);
        // attackCount repeats the length of the effect list, so a beat added to a skill needs both
        // changed.
        EXPECT_EQ(rec.attackCount, rec.effectList.size());
        checkEffects(rec.effectList);
        // A target takes as many blows as the row promises, and the first one must put it in its
        // be-hit state (fly and fall blows act only on a target already there), or be a heal.
        auto blows = std::count_if(rec.effectList.begin(), rec.effectList.end(), [](auto& e) { return e.isAttack; });
        // Counts only the beats marked as attacks, so a skill may have more beats than blows.
        EXPECT_EQ(blows, rec.beAttackCount);
        auto first = std::find_if(rec.effectList.begin(), rec.effectList.end(), [](auto& e) { return e.isAttack; });
        // A skill without any attacking beat has no first blow to check, and reading the end
        // iterator would be an error.
        if (first != rec.effectList.end()) {
            EXPECT_TRUE(first->endAction == "Event_Attack" || first->endAction == "Event_BeHitOn" ||
                        first->endAction == "Event_Cure")
                << first->endAction;
        }
    }

    auto s1 = DB_skillShowEffect::getDataById(10001);
    ASSERT_NE(s1, nullptr);
    // The parts are joined with a bar and run in step: three actions, three damage shares and
    // three effects for an attackCount of 3.
    EXPECT_EQ(s1->attackAction, "xiaojineng_01|xiaojineng_02|xiaojineng_03");
    EXPECT_EQ(s1->attackCount, 3);
    EXPECT_EQ(s1->beAttackCount, 3);
    EXPECT_EQ(s1->hurtCoe, "0.5|0.5|1.5");
    // Stops the test on a wrong length, because the next line reads the third effect.
    ASSERT_EQ(s1->effectList.size(), 3u);
    EXPECT_TRUE(s1->effectList[2].needSceneShake);
    EXPECT_EQ(DB_skillShowEffect::getDataById(10002)->attackCount, 2);
    // The seven plain attacks of the first heroes: one beat, offset 100 or 130, two hit sounds, and
    // their effects play only the animations 1026 and 1057.
    for (const char* id : {"10001", "10002", "10011", "10012", "10021", "10022", "10031"}) {
        SCOPED_TRACE(id);
        auto rec = DB_attackShowEffect::getDataById(id);
        // Attack ids are written as text in this list, while the loops below pass row ids and
        // cells to the same lookup.
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->attackCount, 1);
        EXPECT_TRUE(rec->offsetX == 100 || rec->offsetX == 130);
        EXPECT_TRUE(rec->sound_attack == "axe_hit_02.mp3" || rec->sound_attack == "hit_sword_e.mp3");
        for (auto& e : rec->effectList) EXPECT_TRUE(e.aniId == 1026 || e.aniId == 1057) << e.aniId;
    }
    // Some skill beat plays only its sound (no animation).
    bool soundOnly = false;
    for (auto& rec : DB_skillShowEffect::module().document()->skillShowEffect)
        for (auto& e : rec.effectList) soundOnly |= e.aniId == 0;
    EXPECT_TRUE(soundOnly);

    // Every skill and every attack a fighter can use has its presentation; hits match the hit shares.
    if (!fileOf("DB_skill").empty())
        for (auto& s : tables::findTable("DB_skill")->rows()) {
            // Skill rows and their presentation share the same id, so a new skill needs a record
            // in the show effect list before it can be played.
            auto rec = DB_skillShowEffect::getDataById(s->id());
            ASSERT_NE(rec, nullptr) << s->id();
            // Skills of type 3 are left out of the hit and attack checks and need only the
            // presentation record.
            if (num(s, "type") != 3) {
                const std::string shares = txt(s, "sub_percent");
                // Shares are joined by bars, so hits are the separators plus one: two bars mean
                // three hits. The presentation has to show exactly that many blows, or damage and
                // picture would fall out of step.
                auto hits = std::count(shares.begin(), shares.end(), '|') + 1;
                EXPECT_EQ(rec->beAttackCount, hits) << s->id();
                EXPECT_NE(DB_attackShowEffect::getDataById(s->id()), nullptr) << s->id();
            }
        }
    if (!fileOf("DB_career_resouse").empty())
        for (auto& look : tables::findTable("DB_career_resouse")->rows()) {
            // A hero's look names three things: the plain attack, the attack after transforming
            // and the icon animation on death.
            EXPECT_NE(DB_attackShowEffect::getDataById(look->cell("attackId")), nullptr) << look->id();
            EXPECT_NE(DB_attackShowEffect::getDataById(look->cell("transAttackId")), nullptr) << look->id();
            EXPECT_NE(DB_AnimationList::getDataById(look->cell("death_icon_ani_id")), nullptr) << look->id();
        }
    EXPECT_EQ(DB_ActionList::module().count(&tables::ActionListDoc::ActionList), 6u);
}

// Duration of a timeline step: its longest timed action (1 move, 2 scale, 3 wait, 5 fade).
double stepTime(const std::vector<tables::DramaAction>& step, bool scrolledPicture) {
    // The scrolled picture's single move counts as a fixed 21.25 seconds here, whatever time its
    // own action states. A step with more actions, or one of another type, is measured the normal
    // way.
    if (scrolledPicture && step.size() == 1 && step[0].actionType == 1) return 21.25;
    double t = 0;
    // The actions of a step run side by side, so the longest sets its length: a move of 1 second
    // with a fade of 2 takes 2. Untimed types add nothing, and a step with only those lasts 0.
    for (auto& a : step)
        if (int type = static_cast<int>(a.actionType); type == 1 || type == 2 || type == 3 || type == 5)
            t = std::max(t, a.nTime);
    return t;
}

TEST(StoryTables, CutSceneTimeline) {
    ASSERT_GE(DB_drama::getDramaCount(), 3u);
    ASSERT_GE(DB_drama::getDramaTextCount(), 1u);
    EXPECT_EQ(DB_drama::getDramaInfoWithId(1)->BgResPath, "Image/Game/Drama/ui_piantou_beijing01.jpg");
    EXPECT_EQ(DB_drama::getDramaInfoWithId(2)->BgResPath, "Image/Game/Drama/ui_piantou_beijing02.png");
    auto black = DB_drama::getDramaInfoWithId(3);
    // The third picture has no background path at all, so the drawing code must accept a picture
    // without an image.
    EXPECT_FALSE(black->BgResPath);
    EXPECT_EQ(black->nType, 1);
    ASSERT_GE(black->ActionList.size(), 3u);
    auto& third = black->ActionList[2];
    ASSERT_EQ(third.size(), 2u);
    // Both actions of the step end together, so neither is cut off or waited for.
    EXPECT_EQ(third[0].nTime, third[1].nTime);

    double lastPicture = 0, lastText = 0;
    // Each time must be a whole number of frames at 24 a second: 0.5 seconds is 12 frames and
    // 21.25 is 510. The small tolerance allows for times such as a third of a second, which a
    // double cannot hold exactly.
    auto onGrid = [](const tables::DramaTimeline& steps) {
        for (auto& step : steps)
            for (auto& a : step) {
                double t = a.nTime * 24;
                EXPECT_NEAR(t, std::round(t), 1e-9);
            }
    };
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(DB_drama::getDramaCount()); ++i) {
        // The steps of one picture follow each other, so their lengths are summed. Pictures are
        // compared by their totals, and the longest decides. Only picture 1 is the scrolled one.
        double total = 0;
        for (auto& step : DB_drama::getDramaInfoWithId(i)->ActionList) total += stepTime(step, i == 1);
        lastPicture = std::max(lastPicture, total);
        onGrid(DB_drama::getDramaInfoWithId(i)->ActionList);
    }
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(DB_drama::getDramaTextCount()); ++i) {
        double total = 0;
        // Texts have no scrolled picture, so their moves count with their own times.
        for (auto& step : DB_drama::getDramaTextWithId(i)->TextActionList) total += stepTime(step, false);
        lastText = std::max(lastText, total);
        onGrid(DB_drama::getDramaTextWithId(i)->TextActionList);
    }
    EXPECT_LE(lastText, lastPicture);  // the battle starts no earlier than the screen goes
}

TEST(StoryTables, OpeningBattleScript) {
    // The columns are type, speaker, whether it waits for a click and whether the speaker stands
    // on the left. Heroes 102 and 117 speak from the left, 110 and 114 from the right. Types 3, 4
    // and 5 take no click.
    const int rows[][5] = {{0, 0, 0, 0}, {1, 102, 1, 1}, {3, 0, 0, 0},   {1, 110, 1, 0}, {1, 102, 1, 1}, {1, 102, 1, 1},
                           {2, 0, 1, 0}, {4, 0, 0, 0},   {5, 0, 0, 0},   {1, 102, 1, 1}, {3, 0, 0, 0},   {1, 110, 1, 0},
                           {3, 0, 0, 0}, {1, 117, 1, 1}, {1, 114, 1, 0}, {5, 0, 0, 0},   {4, 0, 0, 0},   {5, 0, 0, 0},
                           {4, 0, 0, 0}, {5, 0, 0, 0},   {1, 117, 1, 1}, {2, 0, 1, 0},   {4, 0, 0, 0},   {5, 0, 0, 0},
                           {2, 0, 1, 0}, {4, 0, 0, 0},   {5, 0, 0, 0},   {1, 114, 1, 0}};
    // Together with the lookups below this pins the ids to 1 to 28 without a gap; it stops the
    // test because a changed length makes the comparison by position meaningless.
    ASSERT_EQ(DB_story::getdatalen(), 28u);
    const bool haveLooks = !fileOf("DB_career_resouse").empty();
    for (int i = 1; i <= 28; ++i) {
        SCOPED_TRACE(i);
        auto r = DB_story::getDataById(i);
        ASSERT_NE(r, nullptr);
        auto& w = rows[i - 1];
        EXPECT_EQ(num(r, "type"), w[0]);
        EXPECT_EQ(num(r, "career"), w[1]);
        EXPECT_EQ(num(r, "isClick"), w[2]);
        EXPECT_EQ(num(r, "isLeft"), w[3]);
        // Type 1 is the only spoken row and the only one with a hero. The others carry the text
        // "nil", which must not be shown as speech.
        if (w[0] == 1) {
            EXPECT_NE(txt(r, "talk"), "nil");
            if (haveLooks) {
                EXPECT_NE(DB_career_resouse::getDataById(r->cell("career")), nullptr);
            }
        } else {
            EXPECT_EQ(txt(r, "talk"), "nil");
        }
    }
    // Reading one past the last row gives null, which marks the end of the script.
    EXPECT_EQ(DB_story::getDataById(29), nullptr);
}

}  // namespace
