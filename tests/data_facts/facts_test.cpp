// Stated facts of the shipped hero, item, monster, stage, mode, social and commerce tables, read
// straight from the data files: row counts, id ranges, column orders, given rows, the rules that
// fix generated rows, and the cross-references between tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/FileUtils.h"

namespace {

using nlohmann::json;

// Every test reads the shipped files through a fresh writable directory, so that no cached package
// shadows them.
class DataFacts : public ::testing::Test {
protected:
    // Only the writable path is changed here, and the resource root stays as the host has it. dir_
    // is named but not created, so a lookup there finds nothing and the shipped file is used.
    // Tables already held by table() are not read again, whatever path a later test sets.
    void SetUp() override {
        // The process id keeps two test runs on one machine apart. Tests within one process share
        // the name, which works because they run one after another and TearDown clears the
        // directory between them.
        dir_ = std::filesystem::temp_directory_path() / ("data_facts_" + std::to_string(::getpid()));
        host::FileUtils::getInstance().setWritablePath(dir_.string());
    }
    // remove_all on a directory that does not exist is not an error, so this also works when the
    // test wrote nothing there.
    void TearDown() override { std::filesystem::remove_all(dir_); }

private:
    std::filesystem::path dir_;
};
using ReadersOfTheTables = DataFacts;

// Returns the parsed module, or a value that is not an object when there is nothing usable: null
// for a file that is not found, a discarded value for text that is not JSON. Callers test
// is_object() or contains(), so both cases end as a failed expectation in the test that asked.
// Nothing is cached here; a second call reads the file again.
json readModule(const std::string& module) {
    const std::string path = host::FileUtils::getInstance().fullPathForFilename("Scripts/data/" + module + ".json");
    // An empty path means the lookup found no such file. Returning here keeps the parser away from
    // a stream that was never opened.
    if (path.empty()) return json();
    std::ifstream in(path);
    // The last argument turns parse exceptions off. A malformed file then gives a discarded value,
    // and table() turns that into an empty Table instead of throwing out of whichever test touched
    // the module first.
    return json::parse(in, nullptr, false);
}

// One module in memory: the column names, the rows as JSON arrays in shipped order, and an index
// from id to row. The index points into rows, so rows must not grow, shrink or be reordered once
// byId is filled, and a copied Table would still point into the rows of its source. Moving is
// fine, since a moved vector keeps its elements in place.
struct Table {
    // Position in this list is also the position of the cell in a row, which is what lets col()
    // translate a name into an index.
    std::vector<std::string> keys;
    std::vector<json> rows;
    // Ordered by id, so begin() and rbegin() give the lowest and highest id whatever order the
    // rows ship in. The pointers are borrowed from rows.
    std::map<long long, const json*> byId;

    // Gives nullptr for an unknown id. Tests that go on to use the row assert on that first, while
    // has() turns it straight into a yes or no.
    const json* row(long long id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
    // Gives -1 for an unknown column, so a test can assert that a column exists before relying on
    // its cells. The search is linear, which is enough for tables of at most a few dozen columns.
    int col(const std::string& name) const {
        auto it = std::find(keys.begin(), keys.end(), name);
        return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
    }
    // An unknown column gives a JSON null, which makes a comparison with an expected number or
    // text fail cleanly. Converting that null to a number or string throws instead. The row must
    // hold a cell for the column, because indexing a const JSON array is not bounds-checked; the
    // shape test compares row length with the number of keys.
    const json& cell(const json& r, const std::string& name) const {
        // Static because the function returns a reference: a local null would be gone before the
        // caller could compare it.
        static const json none;
        int c = col(name);
        return c < 0 ? none : r[c];
    }
    // Looks the row up by id first and gives null when either the id or the column is unknown. An
    // id that is itself a JSON value has to be unwrapped with get<long long>() before the call, or
    // overload resolution takes it for a row and picks the function above.
    const json& cell(long long id, const std::string& name) const {
        static const json none;
        const json* r = row(id);
        return r ? cell(*r, name) : none;
    }
};

// Loads a module on first use and keeps it for the life of the process, so the big tables are
// parsed once although many loops call this per row. The returned reference stays valid while
// other modules are added, since std::map does not move its nodes. A module that could not be read
// is cached as an empty Table and shows up as a wrong row count or a null cell.
const Table& table(const std::string& module) {
    static std::map<std::string, Table> cache;
    auto it = cache.find(module);
    if (it != cache.end()) return it->second;
    Table t;
    json doc = readModule(module);
    // Modules of another layout, such as DB_rank with its rankList, have no keys and rows and
    // would come out empty here. Their tests go through readModule instead.
    if (doc.is_object() && doc.contains("keys") && doc.contains("rows")) {
        t.keys = doc["keys"].get<std::vector<std::string>>();
        // The rows are copied in completely before the next loop takes their addresses. Filling
        // byId in this loop would leave dangling pointers as soon as push_back reallocated the
        // vector.
        for (auto& r : doc["rows"]) t.rows.push_back(r);
        // Indexes rows whose first cell is a whole number. Rows with another kind of id are left
        // out, and of two rows with the same id the later one wins. In both cases byId ends up
        // smaller than rows, which is how the shape test notices them.
        for (auto& r : t.rows)
            if (r.is_array() && !r.empty() && r[0].is_number_integer()) t.byId[r[0].get<long long>()] = &r;
    }
    // Moving hands the vector's buffer over unchanged, so the pointers in byId still point at the
    // rows of the cached Table. A copy at this point would break them.
    return cache.emplace(module, std::move(t)).first->second;
}

// Cuts a text at a separator and keeps empty pieces, so the number of pieces is the number of
// separators plus one: "7|6*2|1000" cut at '*' gives "7|6" and "2|1000", and "a|" cut at '|' gives
// "a" and "". The result has at least one element, so callers may take [0] without a check, but
// higher indexes need a size check first.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep)) out.push_back(piece);
    // getline reports no last piece when the text ends in the separator, so the empty one is added
    // by hand. Without it "5|" would look like one field and slip past a check for the wrong field
    // count.
    if (!text.empty() && text.back() == sep) out.push_back("");
    // The loop yields nothing for an empty text; this makes it one empty piece, in line with the
    // rule of separators plus one.
    if (text.empty()) out.push_back("");
    return out;
}

// stoll throws when the text does not start with a number, which ends the running test with an
// exception. It also stops quietly at the first character that is not a digit, so "12x" reads as
// 12. A text that may hold something else, like the "?" amounts, has to be tested before the call.
long long num(const std::string& s) { return std::stoll(s); }

// Joins the names with commas so that names and order can be compared in one step, and a mismatch
// prints both lists in full. For DB_exp_career it gives "id,exp,per_exp".
std::string joinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ",") + k;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Shape: row count, first and last id, contiguous ids, column order.

struct Shape {
    const char* module;
    // Exact number of rows. It is also compared with the number of distinct ids, and with the
    // width of the id range when the ids are contiguous.
    std::size_t rows;
    // firstId is the lowest id. A lastId of 0 means that no highest id is stated, as for DB_item
    // and DB_skill, and the test then leaves that end unchecked.
    long long firstId, lastId;
    // True when the ids run from first to last without a gap. DB_career is false: 101 to 134 would
    // be 34 ids, but it has 31 rows because 115, 119 and 120 are absent.
    bool contiguous;
    // Column names joined with commas in shipped order, as joinKeys builds them. Some later tests
    // read cells by position, such as r[1], and rest on this order.
    const char* keys;
};

// One entry per table. Adjacent string literals are joined by the compiler, so a column name may
// be cut across two lines: "speed_" followed by "prm" is speed_prm. A table that gains a row or a
// column needs its entry here changed, and a contiguous one usually its lastId as well.
const Shape kShapes[] = {
    {"DB_career", 31, 101, 134, false,
     "id,careertype,name,resouse_id,init_star,material_id,skill_positon,position,change,hp_prm,atk_prm,def_prm,speed_"
     "prm,hit_prm,miss_prm,crit_prm"},
    {"DB_career_resouse", 43, 101, 0, false,
     "id,name,name_path,icon_path,change_icon_path,icon_character_path,change_icon_character_path,res_png_path,res_"
     "tpng_path,death_icon_path,death_icon_ani_id,sound_attack,sound_skill1,sound_eat,after_change,res_json_path,res_"
     "atlas_path,res_tjson_path,res_tatlas_path,move_speed,attackId,transAttackId,normalOffsetX,normalOffsetY,"
     "transOffsetX,transOffsetY,lifeOffsetX,lifeOffsetY,translifeOffsetX,translifeOffsetY,half_career,change_half_"
     "career"},
    {"DB_exp_career", 80, 1, 80, true, "id,exp,per_exp"},
    {"DB_exp_ranks", 80, 1, 80, true, "id,exp,per_exp,energy_get"},
    {"DB_rising_star", 5, 1, 5, true,
     "id,star,material_num,attribute_1,attribute_1_init,attribute_1_grow,attribute_2,attribute_2_init,attribute_2_grow,"
     "attribute_3,attribute_3_init,attribute_3_grow,attribute_4,attribute_4_init,attribute_4_grow,skilldamage1_grow,"
     "skilldamage2_grow"},
    {"DB_evolution", 15, 1, 15, true,
     "id,name,quality,level_limit,material,unlock_skill,attribute_1,attribute_1_value,attribute_2,attribute_2_value,"
     "attribute_3,attribute_3_value,attribute_4,attribute_4_value,attribute_5,attribute_5_value,attribute_6,attribute_"
     "6_value,attribute_7,attribute_7_value"},
    {"DB_cheer_unlock", 6, 1, 6, true, "id,position,level"},
    {"DB_skill", 105, 10001, 0, false,
     "id,name,description,relation_id,type,range,buff,percent_par,grow_par,damage_init,sub_percent,position,icon"},
    {"DB_skill_cost", 80, 1, 80, true, "id,skill_level,cost"},
    {"DB_fate", 118, 1, 118, true, "id,career,partner,attr_type,attr_value,fate_name"},
    {"DB_item", 345, 1, 0, false,
     "id,type,sub_type,name,icon,use_level,description,quality,sell_price,max_overlying_count,is_use,is_compose,path"},
    {"DB_item_exp", 4, 1, 4, true, "id,item_id,exp_value"},
    {"DB_equip_evolution", 54, 1, 54, true,
     "id,equip_name,name,quality,evo_level,equip_type,material,attribute_1,attribute_1_value,attribute_2,attribute_2_"
     "value,icon"},
    {"DB_equip_strengthen", 6, 1, 6, true, "id,equip_type,attr_1,attr_1_grow"},
    {"DB_equip_strengthen_cost", 80, 1, 80, true, "id,strengthen_cost"},
    {"DB_box", 353, 1, 353, true, "id,box_id,item_id,amount"},
    {"DB_box_random", 179, 1, 179, true, "id,box_id,item_id,amount,rate"},
    {"DB_monster_battle", 4868, 10001, 0, false,
     "id,careertype,name,transformskillid,life,attr_attack,attr_defence,attr_speed,attr_accurate,attr_miss,attr_crit,"
     "skillid,resouse_id,is_boss,star,evo_level,level,describe"},
    {"DB_dungeon", 385, 1, 385, true,
     "id,is_hard,bigraid_id,smallraid_id,expend_power,money,exp,career_exp,level_limit,times,monster_dungeon,smallraid_"
     "name,is_boss,smallraid_icon,drop_limit,sweep_drop,dungeon_scene,darma_id"},
    {"DB_dungeon_resouse", 15, 1, 15, true,
     "id,normal_bigraid_id,hard_bigraid_id,dungeon_story,dungeon_icon,level_limit,bigraid__name"},
    {"DB_dungeon_box", 86, 1, 86, true, "id,is_hard,name,order,star_target,reward"},
    {"DB_dungeon_drop", 1117, 1, 1117, true, "id,is_hard,raid_id,item_id,item_name,amount"},
    {"DB_buy_dungeon", 15, 1, 15, true, "id,dungeon_times,dungeon_cost"},
    {"DB_dungeon_drama", 129, 1, 129, true, "id,darma_id,half_career,is_change,name,is_left,talk"},
    {"DB_dungeon_normal", 10, 1, 10, true,
     "id,bigraid_id,smallraid_id,expend_power,money,exp,career_exp,level_limit,times,monster_dungeon,smallraid_name,is_"
     "boss,smallraid_icon,drop_limit,sweep_drop"},
    {"DB_dungeon_special", 31, 1, 31, true,
     "id,bigraid_id,smallraid_id,expend_power,money,exp,career_exp,level_limit,monster_dungeon,smallraid_name,is_boss,"
     "smallraid_icon,drop_limit,raid_limit"},
    {"DB_dungeon_special_total", 7, 1, 7, true, "id,name,raid_id"},
    {"DB_dungeon_specoal_res", 5, 1, 5, true, "id,dungeon_id,description,dungeon_icon,dungeon_word"},
    {"DB_dungeon_drop_special", 69, 1, 69, true, "id,raid_id,item_id,item_name,amount_min"},
    {"DB_star_track", 105, 1, 105, true,
     "id,level,cost,attr_type1,attr_type2,attr_type3,attr_type4,attr_value1,attr_value2,attr_value3,attr_value4,res"},
    {"DB_arena_reward", 30, 1, 30, true, "id,rank,reward,once_reward"},
    {"DB_arena_shop", 33, 1, 33, true, "id,item,price,necessarily"},
    {"DB_robot", 30, 1, 30, true, "id,rank,level,robot_id"},
    {"DB_detetion_reward", 14, 1, 14, true, "id,floor,room_id,reward,money,box_res,reward_c"},
    {"DB_detetion_robot", 714, 1, 714, true, "id,level,floor,room_id,robot_id"},
    {"DB_detetion_level", 80, 1, 80, true, "id,level,fight_value"},
    {"DB_detetion_money", 51, 1, 51, true, "id,level,money"},
    {"DB_corps_contribute", 2, 1, 2, true, "id,contribute_type,contribute_amount,reward,contribute_times"},
    {"DB_corps_head", 4, 101, 104, true, "id,resouse,level"},
    {"DB_corps_level", 10, 1, 10, true, "id,level,value,members"},
    {"DB_corps_privilege", 3, 1, 3, true,
     "id,title_id,title_name,amount,change_master,reset_broadcast,examine_mambers,expel_mambers,promote_vicemaster,"
     "dismiss,name_change,icon_change"},
    {"DB_corps_reward", 10, 1, 10, true, "id,level,reward"},
    {"DB_mail_config", 12, 1, 12, true, "id,type,title,content"},
    {"DB_activity", 19, 1, 19, true, "id,name,ratio,is_in,order,weekday,word"},
    {"DB_activity_res", 19, 1, 19, true, "id,btn_img,title_img,panel,name,class"},
    {"DB_activity_arena", 10, 1, 10, true, "id,rank,reward"},
    {"DB_activity_fightrank", 10, 1, 10, true, "id,rank,reward"},
    {"DB_activity_level", 28, 1, 28, true, "id,rank,reward"},
    {"DB_activity_daily_recharge", 3, 1, 3, true, "id,recharge_level,reward"},
    {"DB_activity_total", 7, 1, 7, true, "id,recharge_total,reward"},
    {"DB_activity_fund", 6, 1, 6, true, "id,level,reward"},
    {"DB_activity_allfund", 12, 1, 12, true, "id,num,reward"},
    {"DB_activity_invite", 20, 1, 20, true, "id,type,level,reward"},
    {"DB_activity_invate", 20, 1, 20, true, "id,type,level,reward"},
    {"DB_draw", 546, 1, 546, true, "id,type,is_career,item_id,amount,rate,must,min,max"},
    {"DB_seven_day", 15, 1, 15, true, "id,reward"},
    {"DB_thirty_day", 30, 1, 30, true, "id,is_role,reward_id,amount,multiple,vip_limit"},
    {"DB_first_recharge", 4, 1, 4, true, "id,reward"},
    {"DB_shop", 232, 1, 232, true,
     "id,shop_type,shop_id,item_id,item_num,price_type,price,necessarily,min,max,vip_level,crop_level"},
    {"DB_buy_energy", 18, 1, 18, true, "id,times,cost,get"},
    {"DB_buy_money", 150, 1, 150, true, "id,times,cost"},
    {"DB_recharge", 8, 1, 8, true, "id,recharge_amount,get_gold,name,first,other,is_month,month_num"},
    {"DB_month_card", 2, 1, 2, true, "id,type,daily_get"},
    {"DB_vip", 16, 1, 16, true,
     "id,vip_level,vip_exp,energy_times,dungeon_times,money_times,arena_times,sweepticket,vip_draw,detetion_times,"
     "money_crit,friend_times"},
    {"DB_vip_box", 15, 1, 15, true, "id,vip,price"},
    {"DB_vip_description", 11, 1, 11, true,
     "id,description,vip0,vip1,vip2,vip3,vip4,vip5,vip6,vip7,vip8,vip9,vip10,vip11,vip12,vip13,vip14,vip15"},
    {"DB_task", 206, 1, 206, true,
     "id,task_id,task_type,task_name,task_description,task_parameter,task_reward,next_id,icon,order"},
    {"DB_task_daily", 16, 1, 16, true, "id,task_type,task_name,task_description,task_parameter,task_reward,icon,order"},
};

// Goes from the coarse facts to the fine ones, because the later checks lean on the earlier ones.
// Columns, row count and id count are asserted, so the first table that breaks one of them ends
// the whole test; the id range is only expected, so several such differences can be reported in
// one run.
TEST_F(DataFacts, EveryTableHasItsShapeAndTypedCells) {
    for (const auto& s : kShapes) {
        SCOPED_TRACE(s.module);
        const Table& t = table(s.module);
        // Comparing the joined text checks the order as well as the names. A swapped pair of
        // columns fails here, even if both hold numbers and the type check further down would not
        // notice.
        ASSERT_EQ(joinKeys(t.keys), s.keys);
        ASSERT_EQ(t.rows.size(), s.rows);
        // byId drops repeated ids and ids that are not whole numbers, so equal sizes prove both
        // properties at once. As the stated counts are above zero, this also makes the begin() and
        // rbegin() calls below valid.
        ASSERT_EQ(t.byId.size(), s.rows) << "ids are whole numbers, unique";
        EXPECT_EQ(t.byId.begin()->first, s.firstId);
        // Zero stands for "not stated" and skips the check.
        if (s.lastId) {
            EXPECT_EQ(t.byId.rbegin()->first, s.lastId);
        }
        // The ids are known to be distinct by now, so if the range is exactly as wide as the
        // number of rows there can be no gap. DB_corps_head, for example, runs from 101 to 104:
        // 104 - 101 + 1 = 4 rows.
        if (s.contiguous) {
            EXPECT_EQ(t.byId.rbegin()->first - t.byId.begin()->first + 1, static_cast<long long>(s.rows));
        }
        // Starting at 0 also requires the first id to be positive. Since the comparison is strict,
        // a repeated id would fail here too.
        long long prev = 0;
        for (const auto& r : t.rows) {
            // Has to hold before the loop below indexes the row by column number, and before the
            // rest of the tests read cells by name.
            ASSERT_EQ(r.size(), t.keys.size());
            EXPECT_GT(r[0].get<long long>(), prev) << "ids ascend in shipped order";
            prev = r[0].get<long long>();
            // The first row sets the kind for its column, text or not text. Whole numbers and
            // fractions count as the same kind, so this catches a "5" among numbers but not a 5.5.
            for (std::size_t c = 0; c < r.size(); ++c)
                ASSERT_EQ(r[c].is_string(), t.rows[0][c].is_string())
                    << "column " << t.keys[c] << " mixes numbers and texts at id " << r[0];
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Rows given as they ship (whole rows).

struct GivenRow {
    // Module to look in. The id is not repeated beside it; the test takes it from the first
    // element of the row text.
    const char* module;
    // The complete row as JSON, in the table's column order. Texts carry their quotes, so a number
    // that turned into a text is a difference.
    const char* row;
};

// Rows are chosen from the start, the end and the bends of a table, so a shifted or rescaled
// column shows up in at least one of them. Where the text contains quotes it is written as a raw
// string, which keeps the JSON readable without escapes.
const GivenRow kGivenRows[] = {
    {"DB_exp_career", "[1,10,10]"},
    {"DB_exp_career", "[2,25,15]"},
    {"DB_exp_career", "[5,100,30]"},
    {"DB_exp_career", "[10,322,54]"},
    {"DB_exp_career", "[15,667,79]"},
    {"DB_exp_career", "[16,766,99]"},
    {"DB_exp_career", "[20,1656,297]"},
    {"DB_exp_career", "[30,7835,989]"},
    {"DB_exp_career", "[40,34035,3955]"},
    {"DB_exp_career", "[50,96124,8404]"},
    {"DB_exp_career", "[60,207845,13842]"},
    {"DB_exp_career", "[70,400638,23728]"},
    {"DB_exp_career", "[80,746677,43502]"},
    {"DB_exp_ranks", "[1,5,5,15]"},
    {"DB_exp_ranks", "[2,10,5,15]"},
    {"DB_exp_ranks", "[3,15,5,15]"},
    {"DB_exp_ranks", "[4,29,14,15]"},
    {"DB_exp_ranks", "[5,35,6,15]"},
    {"DB_exp_ranks", "[10,155,30,20]"},
    {"DB_exp_ranks", "[15,523,100,20]"},
    {"DB_exp_ranks", "[16,643,120,20]"},
    {"DB_exp_ranks", "[20,1193,160,20]"},
    {"DB_exp_ranks", "[30,3423,240,20]"},
    {"DB_exp_ranks", "[40,6812,453,30]"},
    {"DB_exp_ranks", "[50,15876,1401,40]"},
    {"DB_exp_ranks", "[60,38124,2966,50]"},
    {"DB_exp_ranks", "[70,80972,5438,60]"},
    {"DB_exp_ranks", "[80,149364,7910,70]"},
    {"DB_rising_star", "[1,1,10,1,9844,11837,2,2813,3382,3,1406,1691,4,100,100,10100,8100]"},
    {"DB_rising_star", "[2,2,20,1,13125,15783,2,3750,4509,3,1875,2255,4,200,200,10700,8550]"},
    {"DB_rising_star", "[3,3,50,1,17500,21044,2,5000,6013,3,2500,3006,4,300,300,11400,9150]"},
    {"DB_rising_star", "[4,4,100,1,23333,28059,2,6667,8017,3,3333,4008,4,400,400,12400,9950]"},
    {"DB_rising_star", "[5,5,150,1,31111,37412,2,8889,10689,3,4444,5345,4,500,500,13700,11000]"},
    {"DB_evolution", R"([1,"d",1,0,"1010|0",2,1,14000,2,4000,3,2000,4,188,5,833,6,833,7,833])"},
    {"DB_evolution", R"([5,"b-",2,25,"1010|6*1011|5",3,1,210000,2,60000,3,30000,4,2813,5,12500,6,12500,7,12500])"},
    {"DB_evolution", R"([11,"s-",4,55,"1012|8*1013|2",3,1,924000,2,264000,3,132000,4,12375,5,55000,6,55000,7,55000])"},
    {"DB_evolution", R"([15,"sss",4,75,"1013|30",3,1,1680000,2,480000,3,240000,4,22500,5,100000,6,100000,7,100000])"},
    {"DB_cheer_unlock", "[1,1,20]"},
    {"DB_cheer_unlock", "[5,5,55]"},
    {"DB_cheer_unlock", "[6,6,60]"},
    {"DB_item_exp", "[1,1001,100]"},
    {"DB_item_exp", "[2,1002,300]"},
    {"DB_item_exp", "[3,1003,1500]"},
    {"DB_item_exp", "[4,1004,7500]"},
    {"DB_equip_strengthen", "[1,1,2,1037]"},
    {"DB_equip_strengthen", "[2,2,1,3111]"},
    {"DB_equip_strengthen", "[3,3,3,741]"},
    {"DB_equip_strengthen", "[4,4,1,2074]"},
    {"DB_equip_strengthen", "[5,5,2,444]"},
    {"DB_equip_strengthen", "[6,6,4,69]"},
    {"DB_buy_dungeon", "[1,1,20]"},
    {"DB_buy_dungeon", "[9,9,150]"},
    {"DB_buy_dungeon", "[15,15,500]"},
    {"DB_dungeon_special_total", R"([2,"周二","103|3*102|3*104|3*105|3"])"},
    {"DB_dungeon_special_total", R"([7,"周日","103|3*101|3*102|3*104|3*105|3"])"},
    {"DB_arena_reward", R"([1,1,"1|600*2|100000*5|1000",50000])"},
    {"DB_arena_reward", R"([11,11,"1|250*2|50000*5|480",4500])"},
    {"DB_arena_reward", R"([29,10001,"1|45*2|5000*5|10",1])"},
    {"DB_arena_reward", R"([30,20000,"1|30*2|1000*5|1",0])"},
    {"DB_robot", R"([30,20000,9,"50175|50176|50177"])"},
    {"DB_detetion_reward", R"([1,1,1,"6|100",10,"ui_vnjd_bxzs.png","6|100*2|?"])"},
    {"DB_detetion_reward", R"([9,2,2,"6|0",11,"ui_vnjd_bxlvse.png","2|?"])"},
    {"DB_detetion_robot", R"([1,30,1,1,"60025|61025|62025|63025|64025|60105"])"},
    {"DB_detetion_level", "[80,80,15900]"},
    {"DB_detetion_money", "[1,30,60000]"},
    {"DB_detetion_money", "[18,47,94000]"},
    {"DB_detetion_money", "[19,48,105000]"},
    {"DB_detetion_money", "[51,80,665000]"},
    {"DB_corps_contribute", R"([1,2,50000,"8|150",1])"},
    {"DB_corps_contribute", R"([2,1,150,"8|1500",1])"},
    {"DB_corps_head", R"([101,"IconZhuzhi_A01.png",1])"},
    {"DB_corps_head", R"([104,"IconZhuzhi_C01.png",3])"},
    {"DB_corps_level", "[3,3,342000,30]"},
    {"DB_corps_level", "[10,10,0,30]"},
    {"DB_corps_privilege", R"([1,0,"成员",99,0,0,0,0,0,0,0,0])"},
    {"DB_corps_privilege", R"([2,50,"干部",3,0,1,1,1,0,0,0,1])"},
    {"DB_corps_privilege", R"([3,60,"首领",1,1,1,1,1,1,1,1,1])"},
    {"DB_corps_reward", R"([1,1,"1|10*3|10"])"},
    {"DB_corps_reward", R"([4,4,"1|40*3|25"])"},
    {"DB_corps_reward", R"([10,10,"1|100*3|55"])"},
    {"DB_activity_arena", R"([1,1,"1|1000*5054|10"])"},
    {"DB_activity_arena", R"([10,1000,"1|100*5055|2"])"},
    {"DB_activity_fightrank", R"([1,1,"2|1000000*1012|50*1011|50"])"},
    {"DB_activity_fightrank", R"([7,300,"2|250000*1010|40"])"},
    {"DB_activity_level", R"([1,1,"1|1000*5016|25*2|1000000"])"},
    {"DB_activity_level", R"([28,1000,"1|120*5016|1*2|120000"])"},
    {"DB_activity_daily_recharge", R"([3,3,"2|500000*3|150*5054|2"])"},
    {"DB_activity_total", R"([1,688,"2|200000*5102|3*5202|3*5302|3"])"},
    {"DB_activity_total", R"([7,88888,"2|5000000*114|40"])"},
    {"DB_activity_fund", R"([1,10,"1|500"])"},
    {"DB_activity_fund", R"([6,60,"1|2500"])"},
    {"DB_activity_allfund", R"([1,10,"1010|10"])"},
    {"DB_activity_allfund", R"([12,5000,"1|5000"])"},
    {"DB_activity_invite", R"([1,1,40,"1|200"])"},
    {"DB_activity_invite", R"([15,2,10,"1|500"])"},
    {"DB_activity_invite", R"([20,2,15,"1|1000"])"},
    {"DB_activity_invate", R"([1,1,40,"1|50"])"},
    {"DB_activity_invate", R"([20,2,15,"1|69"])"},
    {"DB_activity_res",
     R"([13,"ui_hdsbhd_an_grct.png","ui_hdsbhd_wz_grct.png","Scripts/ui/Activitys/ActivityRestaurant","餐厅双倍","activityRestuarantPanel"])"},
    {"DB_seven_day", R"([1,"0|2|10000*0|1010|3*0|124|10"])"},
    {"DB_seven_day", R"([15,"0|2|500000*0|1013|5*0|124|20"])"},
    {"DB_thirty_day", "[3,0,103,2,2,2]"},
    {"DB_thirty_day", "[7,1,103,1,1,0]"},
    {"DB_thirty_day", "[28,0,103,4,2,15]"},
    {"DB_thirty_day", "[30,0,1032,4,2,15]"},
    {"DB_first_recharge", R"([1,"1|102|1"])"},
    {"DB_first_recharge", R"([4,"0|1003|10"])"},
    {"DB_shop", "[1,1,1,105,5,1,200,1,1,80,0,0]"},
    {"DB_shop", "[8,1,8,104,5,1,225,3,1,80,0,0]"},
    {"DB_shop", "[26,1,26,1013,5,1,200,10,55,80,0,0]"},
    {"DB_shop", "[27,1,27,1001,5,2,5000,0,1,80,0,0]"},
    {"DB_shop", "[35,1,35,1010,6,2,80000,0,1,80,0,0]"},
    {"DB_buy_energy", "[1,1,50,120]"},
    {"DB_buy_energy", "[13,13,400,120]"},
    {"DB_buy_energy", "[18,18,600,120]"},
    {"DB_recharge", R"([1,600,60,"60钻石",0,0,0,0])"},
    {"DB_recharge", R"([6,64800,6480,"6480钻石",12960,988,0,0])"},
    {"DB_recharge", R"([8,6800,680,"680钻石月卡",0,0,2,230])"},
    {"DB_month_card", "[1,1,100]"},
    {"DB_month_card", "[2,2,200]"},
    {"DB_vip", "[1,0,0,1,0,5,5,10,0,1,1,20]"},
    {"DB_vip", "[5,4,500,5,4,25,7,60,0,1,2,30]"},
    {"DB_vip", "[11,10,10000,12,10,60,13,120,1,2,3,45]"},
    {"DB_vip", "[16,15,150000,18,15,150,18,170,1,2,3,60]"},
    {"DB_vip_box", R"([1,"2|100000*1010|10*1001|20*1009|30",8])"},
    {"DB_vip_box", R"([15,"2|4000000*1013|30*1004|40*101|20",888])"},
    {"DB_task", R"([1,1,1,"普通副本","通关第一章","105","1|50",2,"Iconitems_ptfb.png",2])"},
    {"DB_task", R"([15,15,1,"普通副本","通关第十五章","1515","1|125",16,"Iconitems_ptfb.png",2])"},
    {"DB_task", R"([18,3,2,"伙伴升星","拥有4个2星伙伴","2|4","1|50",4,"Iconitems_jssx.png",4])"},
    {"DB_task_daily", R"([13,12,"VIP扫荡券领取","VIP%d用户每天可领取扫荡券%s张","0","0","Iconitems_ckp.png",4])"},
};

// Compares whole rows, so an added column breaks the entries of its table here as well as in
// kShapes. An id that is absent ends the test at the assertion, while a row with different content
// is reported and the loop goes on.
TEST_F(DataFacts, GivenRowsShipAsStated) {
    for (const auto& g : kGivenRows) {
        // Parsing with exceptions on is intended for the literals above: a typing slip in one of
        // them surfaces as a parse error and not as a difference in the data.
        json expected = json::parse(g.row);
        SCOPED_TRACE(std::string(g.module) + " " + g.row);
        const json* actual = table(g.module).row(expected[0].get<long long>());
        // Must stop the test, because the next line dereferences the pointer.
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(*actual, expected);
    }
}

// Single cells given by the tables (columns of content-bearing rows).
struct GivenCell {
    const char* module;
    // Id of the row, not its position. The two differ in tables with gaps, such as DB_career and
    // DB_monster_battle.
    long long id;
    const char* column;
    // Texts need their own quotes inside the literal: "1175" is the number 1175, while R"("3")" is
    // the text 3. The weekday cell of activity 4 depends on that difference.
    const char* value;  // JSON
};

// Used where the rest of the row is long or is not fixed by these tests. The pairs of rows at a
// boundary are deliberate checks of numbering: DB_dungeon row 13 is stage 208 and row 193 is stage
// 101 again, now with is_hard set.
const GivenCell kGivenCells[] = {
    {"DB_career", 101, "atk_prm", "1175"},
    {"DB_career", 101, "skill_positon", R"("10001|10002|10003")"},
    {"DB_item", 1, "icon", R"("ui_zcj_zy_zs.png")"},
    {"DB_item", 8, "icon", R"("ui_zcj_zy_zzb.png")"},
    {"DB_item", 101, "path", R"("11|0*4|0")"},
    {"DB_item", 102, "path", R"("3|0*12|0*2|198")"},
    {"DB_item", 101, "icon", R"("iconitems_101.png")"},
    {"DB_item", 101, "sell_price", "999"},
    {"DB_item", 101, "type", "13"},
    {"DB_item", 106, "quality", "0"},
    {"DB_monster_battle", 10001, "skillid", R"("20001|1")"},
    {"DB_monster_battle", 10003, "skillid", R"("10011|1*10012|1")"},
    {"DB_monster_battle", 10003, "resouse_id", "102"},
    {"DB_monster_battle", 10012, "skillid", R"("10041|1*10042|1")"},
    {"DB_monster_battle", 10012, "resouse_id", "105"},
    {"DB_monster_battle", 10004, "resouse_id", "505"},
    {"DB_dungeon", 3, "monster_dungeon", R"("95001|95002|95003|0|0|0")"},
    {"DB_dungeon", 3, "smallraid_icon", R"("ui_fb_xgk_tx_04.png")"},
    {"DB_dungeon", 3, "dungeon_scene", "121"},
    {"DB_dungeon", 3, "darma_id", R"("3|4")"},
    {"DB_dungeon", 3, "smallraid_id", "103"},
    {"DB_dungeon", 13, "smallraid_id", "208"},
    {"DB_dungeon", 13, "is_boss", "1"},
    {"DB_dungeon", 193, "smallraid_id", "101"},
    {"DB_dungeon", 193, "is_hard", "1"},
    {"DB_dungeon_box", 1, "reward", R"("0|1001|5*1|107|1")"},
    {"DB_dungeon_box", 2, "reward", R"("0|5017|1*0|1009|10")"},
    {"DB_dungeon_box", 44, "reward", R"("0|1|20")"},
    {"DB_dungeon_box", 45, "reward", R"("0|1|30")"},
    {"DB_dungeon_box", 4, "reward", R"("0|1|30*0|108|5")"},
    {"DB_dungeon_box", 86, "reward", R"("0|1|70*0|129|5")"},
    {"DB_dungeon_special", 1, "monster_dungeon", R"("0|45101|0|0|0|0")"},
    {"DB_dungeon_special", 31, "monster_dungeon", R"("0|45510|0|0|0|0")"},
    {"DB_dungeon_specoal_res", 4, "dungeon_icon", R"("ui_tsfb_icon_grct.png")"},
    {"DB_dungeon_specoal_res", 5, "dungeon_word", R"("ui_tsfb_wzbt_mvxsd.png")"},
    {"DB_star_track", 1, "cost", R"("7|6*2|1000")"},
    {"DB_star_track", 8, "cost", R"("7|6*2|9000")"},
    {"DB_star_track", 7, "res", R"("ui_xinhen_paimian_sishen.png")"},
    {"DB_activity", 8, "ratio", "80"},
    {"DB_activity", 15, "word", R"("每周六、日")"},
    {"DB_activity", 15, "weekday", R"("0|6")"},
    {"DB_activity", 4, "weekday", R"("3")"},
    {"DB_vip_description", 1, "description", R"("累计充值%d钻石即可享受该级特权。")"},
    {"DB_vip_description", 11, "vip15", R"("vip_level")"},
    {"DB_task_daily", 1, "task_parameter", R"("12|14")"},
    {"DB_task_daily", 3, "task_reward", R"("3|60")"},
    {"DB_task_daily", 12, "task_reward", R"("1|230")"},
    {"DB_task_daily", 15, "icon", R"("iconitems_vantojudian.png")"},
};

// No assertion on the row is needed. cell() gives null for an unknown id or column, null equals
// none of the listed values, and the trace line names the module, id and column that failed.
TEST_F(DataFacts, GivenCellsShipAsStated) {
    for (const auto& g : kGivenCells) {
        SCOPED_TRACE(std::string(g.module) + " " + std::to_string(g.id) + " " + g.column);
        EXPECT_EQ(table(g.module).cell(g.id, g.column), json::parse(g.value));
    }
}

// Whole tables given column by column: each row is its id followed by the listed columns.
struct GivenColumns {
    const char* module;
    // Columns to compare, in the order in which the values follow the id. The id itself is not
    // listed, because the test puts it in front. The order is free and need not be that of the
    // table.
    const char* columns;  // comma-separated
    // A list of rows, where element 0 is the id and element i belongs to the i-th name in columns.
    // A row with too few or too many values fails the comparison, since whole arrays are compared.
    const char* rows;     // JSON list of [id, value, ...]
};

const GivenColumns kGivenColumns[] = {
    {"DB_arena_reward", "rank,reward,once_reward", R"([
     [1,1,"1|600*2|100000*5|1000",50000], [2,2,"1|500*2|95000*5|800",40000], [3,3,"1|450*2|90000*5|700",30000],
     [4,4,"1|400*2|85000*5|650",25000], [5,5,"1|350*2|80000*5|600",20000], [6,6,"1|340*2|75000*5|580",18000],
     [7,7,"1|330*2|70000*5|560",16000], [8,8,"1|320*2|65000*5|540",14000], [9,9,"1|310*2|60000*5|520",12000],
     [10,10,"1|300*2|55000*5|500",10000], [11,11,"1|250*2|50000*5|480",4500],
     [12,21,"1|200*2|45000*5|460",4000], [13,31,"1|150*2|40000*5|440",3500], [14,41,"1|130*2|35000*5|420",3000],
     [15,51,"1|110*2|30000*5|400",2500], [16,71,"1|100*2|27500*5|390",1500], [17,101,"1|90*2|25000*5|380",500],
     [18,201,"1|80*2|22500*5|370",400], [19,301,"1|70*2|20000*5|360",300], [20,401,"1|60*2|18000*5|350",200],
     [21,501,"1|55*2|16000*5|340",100], [22,701,"1|55*2|14000*5|330",75], [23,1001,"1|55*2|12000*5|320",50],
     [24,2001,"1|50*2|10000*5|310",25], [25,3001,"1|50*2|9000*5|300",20], [26,4001,"1|50*2|8000*5|250",15],
     [27,5001,"1|45*2|7000*5|200",10], [28,7001,"1|45*2|6000*5|100",5], [29,10001,"1|45*2|5000*5|10",1],
     [30,20000,"1|30*2|1000*5|1",0]])"},
    {"DB_vip",
     "vip_level,vip_exp,energy_times,dungeon_times,money_times,arena_times,sweepticket,vip_draw,detetion_times,money_"
     "crit,friend_times",
     R"([
     [1,0,0,1,0,5,5,10,0,1,1,20], [2,1,10,2,1,10,5,30,0,1,1,20], [3,2,100,3,2,15,5,40,0,1,2,25],
     [4,3,300,4,3,20,6,50,0,1,2,25], [5,4,500,5,4,25,7,60,0,1,2,30], [6,5,1000,6,5,30,8,70,0,1,2,30],
     [7,6,2000,7,6,35,9,80,0,1,2,35], [8,7,3000,9,7,40,10,90,0,1,3,35], [9,8,5000,11,8,45,11,100,0,1,3,40],
     [10,9,7000,11,9,50,12,110,0,1,3,40], [11,10,10000,12,10,60,13,120,1,2,3,45],
     [12,11,15000,13,11,70,14,130,1,2,3,45], [13,12,20000,14,12,90,15,140,1,2,3,50],
     [14,13,40000,15,13,110,16,150,1,2,3,50], [15,14,80000,16,14,130,17,160,1,2,3,55],
     [16,15,150000,18,15,150,18,170,1,2,3,60]])"},
    {"DB_recharge", "recharge_amount,get_gold,name,first,other,is_month,month_num", R"([
     [1,600,60,"60钻石",0,0,0,0], [2,3000,300,"300钻石",300,30,0,0], [3,9800,980,"980钻石",980,108,0,0],
     [4,19800,1980,"1980钻石",1980,238,0,0], [5,32800,3280,"3280钻石",3280,418,0,0],
     [6,64800,6480,"6480钻石",12960,988,0,0], [7,3000,300,"300钻石月卡",0,0,1,100], [8,6800,680,"680钻石月卡",0,0,2,230]])"},
    {"DB_vip_box", "vip,price", R"([
     [1,"2|100000*1010|10*1001|20*1009|30",8], [2,"2|100000*1010|15*1001|30*108|20",18],
     [3,"2|150000*1010|20*1001|40*104|15",28], [4,"2|150000*1011|10*1002|10*106|15",38],
     [5,"2|200000*1011|15*1002|20*104|15",58], [6,"2|300000*1011|20*1002|30*106|15",88],
     [7,"2|400000*1012|10*1002|40*126|40",128], [8,"2|500000*1012|15*1003|10*126|40",158],
     [9,"2|1000000*1012|20*1003|20*101|40",188], [10,"2|1500000*1013|5*1003|30*101|40",288],
     [11,"2|2000000*1013|10*1003|40*101|20",388], [12,"2|2500000*1013|15*1004|10*101|20",588],
     [13,"2|3000000*1013|20*1004|20*101|20",688], [14,"2|3500000*1013|25*1004|30*101|20",788],
     [15,"2|4000000*1013|30*1004|40*101|20",888]])"},
    {"DB_activity", "ratio,order,word,weekday", R"([
     [1,100,1,"0","0|1|2|3|4|5|6"], [2,100,99,"0","0|1|2|3|4|5|6"], [3,200,98,"0","0|1|2|3|4|5|6"],
     [4,200,16,"每周三","3"], [5,200,15,"每周一","1"], [6,100,9,"0","0|1|2|3|4|5|6"], [7,100,8,"0","0|1|2|3|4|5|6"],
     [8,80,97,"0","0|1|2|3|4|5|6"], [9,100,5,"0","0|1|2|3|4|5|6"], [10,100,6,"0","0|1|2|3|4|5|6"],
     [11,100,4,"0","0|1|2|3|4|5|6"], [12,200,14,"每周二","2"], [13,200,13,"每周四","4"], [14,200,12,"每周五","5"],
     [15,200,11,"每周六、日","0|6"], [16,100,2,"0","0|1|2|3|4|5|6"], [17,100,3,"0","0|1|2|3|4|5|6"],
     [18,100,7,"0","0|1|2|3|4|5|6"], [19,100,10,"0","0|1|2|3|4|5|6"]])"},
    {"DB_activity_res", "btn_img,title_img,panel,class", R"([
     [1,"ui_dljl_btwz_dljl.png","ui_dljl_wzbt_dljl.png","Scripts/ui/Activitys/LoginReward","loginRewardPanel"],
     [2,"hd_hdjl_bt_wz.png","hd_flhd_bt_flhd.png","Scripts/ui/Activitys/RebateReward","rebateRewardPanel"],
     [3,"ui_hdsbhd_an_fbjy.png","ui_hdsbhd_wz_fbsbjy.png","Scripts/ui/Activitys/ActivityDungeonExp","dungeonExpPanel"],
     [4,"ui_hdsbhd_an_fbcl.png","ui_hdsbhd_wz_fbsbcl.png","Scripts/ui/Activitys/ActivityDungeonMaterial","dungeonMaterialPanel"],
     [5,"ui_hdsbhd_an_fbhs.png","ui_hdsbhd_wz_fbsbhs.png","Scripts/ui/Activitys/ActivityDungeonStone","dungeonStonePanel"],
     [6,"ui_hdZlpm_an_zlpm.png","ui_hdZlpm_wz_zlpm.png","Scripts/ui/Activitys/ActivityFightCapRank","fightCapRankPanel"],
     [7,"ui_hdjjpm_an_jjpm.png","ui_hdjjpm_wzjjpm.png","Scripts/ui/Activitys/ActivityArenaRank","arenaRankPanel"],
     [8,"ui_hdsdxsdz_wz_xsdz.png","ui_hdsdxsdz_wz_sdxsdz.png","Scripts/ui/Activitys/ActivityShopSales","shopSalesPanel"],
     [9,"ui_hddbcz_an_dbcz.png","ui_hddbcz_wz_dbczhd.png","Scripts/ui/Activitys/ActivityCharge","activityChargePanel"],
     [10,"ui_hdljcz_an_ljcz.png","ui_hdljcz_bt_ljczhd.png","Scripts/ui/Activitys/ActivityChargeTotal","activityChargeTotalPanel"],
     [11,"ui_hdviptq_an_viplb.png","ui_hdviptq_btwz_viptqlb.png","Scripts/ui/Activitys/ActivityVipBox","activityVipBoxPanel"],
     [12,"ui_hdsbhd_an_mvxsd.png","ui_hdsbhd_wz_mvxsd.png","Scripts/ui/Activitys/ActivityMorvaneDrain","activityMorvaneDrainPanel"],
     [13,"ui_hdsbhd_an_grct.png","ui_hdsbhd_wz_grct.png","Scripts/ui/Activitys/ActivityRestaurant","activityRestuarantPanel"],
     [14,"ui_hdsbhd_an_vnjd.png","ui_hdsbhd_wz_vnjd.png","Scripts/ui/Activitys/ActivityDetention","activityDetentionPanel"],
     [15,"ui_hdsbhd_an_jjc.png","ui_hdsbhd_wz_jjc.png","Scripts/ui/Activitys/ActivityArena","activityArenaPanel"],
     [16,"ui_hdkfjj_anniu_kfjj.png","ui_hdkfjj_wz_kfjj.png","Scripts/ui/Activitys/ActivityFund","activityFundPanel"],
     [17,"ui_hdqmfl_anniu_qmfl.png","ui_hdqmfl_bt_qmfl.png","Scripts/ui/Activitys/ActivityPeopleBonus","activityPeopelBonusPanel"],
     [18,"ui_hdhyyq_an_hyyq.png","ui_hdhyyq_bt_hyyq.png","Scripts/ui/Activitys/ActivityFriend","activityFriendPanel"],
     [19,"ui_hdsbhd_an_djph.png","ui_hdsbhd_wz_djphhd.png","Scripts/ui/Activitys/ActivityLevelRank","activityLevelRankPanel"]])"},
    {"DB_thirty_day", "is_role,reward_id,amount,multiple,vip_limit", R"([
     [1,0,1,40,1,0], [2,0,1030,2,2,1], [3,0,103,2,2,2], [4,0,1003,3,1,0], [5,0,103,3,2,3], [6,0,1010,6,1,0],
     [7,1,103,1,1,0], [8,0,1,60,1,0], [9,0,1030,3,2,4], [10,0,103,2,2,5], [11,0,1003,4,1,0], [12,0,103,3,2,6],
     [13,0,1010,12,1,0], [14,0,103,4,2,7], [15,0,1,80,1,0], [16,0,1030,4,2,8], [17,0,103,2,2,9],
     [18,0,1003,6,1,0], [19,0,103,3,2,10], [20,0,1011,10,1,0], [21,0,103,4,2,11], [22,0,1,100,1,0],
     [23,0,1031,2,2,12], [24,0,103,2,2,13], [25,0,1003,8,1,0], [26,0,103,3,2,14], [27,0,1012,10,1,0],
     [28,0,103,4,2,15], [29,0,1,120,1,0], [30,0,1032,4,2,15]])"},
    {"DB_seven_day", "reward", R"([
     [1,"0|2|10000*0|1010|3*0|124|10"], [2,"0|1|100*0|1010|4*0|124|10"], [3,"0|2|100000*0|1010|5*0|124|10"],
     [4,"0|1|150*0|1010|6"], [5,"0|2|100000*0|1010|7*0|124|10"], [6,"0|1|200*0|1010|8"],
     [7,"0|2|200000*0|1011|8*0|124|10"], [8,"0|1|250*0|1011|9"], [9,"0|2|200000*0|1012|5*0|124|10"],
     [10,"0|1|300*0|1012|5"], [11,"0|2|300000*0|1012|5*0|124|10"], [12,"0|1|350*0|1012|5"],
     [13,"0|2|300000*0|1012|5*0|124|10"], [14,"0|1|400*0|1013|5"], [15,"0|2|500000*0|1013|5*0|124|20"]])"},
    {"DB_task_daily", "task_type,task_parameter,task_reward,icon,order", R"([
     [1,1,"12|14","3|120","Iconitems_tllq.png",5], [2,1,"18|20","3|60","Iconitems_tllq.png",5],
     [3,1,"21|23","3|60","Iconitems_tllq.png",5], [4,2,"10","4|120","Iconitems_ptfb.png",6],
     [5,3,"5","4|150","Iconitems_jyfb.png",7], [6,4,"3","4|100","Iconitems_jjc.png",8],
     [7,5,"5","4|50","Iconitems_jnsj.png",9], [8,6,"5","4|60","Iconitems_ckp.png",1],
     [9,7,"1","4|80","Iconitems_ckp.png",10], [10,8,"3","4|50","Iconitems_zbqh.png",11],
     [11,10,"30","1|100","Iconitems_yueka.png",2], [12,11,"68","1|230","Iconitems_yueka.png",3],
     [13,12,"0","0","Iconitems_ckp.png",4], [14,13,"3","4|80","Iconitems_fbhd.png",12],
     [15,14,"1","4|100","iconitems_vantojudian.png",13], [16,15,"1","4|50","iconitems_1.png",14]])"},
    {"DB_shop", "shop_type,shop_id,item_id,item_num,price_type,price,necessarily,min,max,vip_level,crop_level", R"([
     [1,1,1,105,5,1,200,1,1,80,0,0], [2,1,2,106,5,1,200,1,1,80,0,0], [3,1,3,107,5,1,200,1,1,80,0,0],
     [4,1,4,108,5,1,200,2,1,80,0,0], [5,1,5,109,5,1,200,2,1,80,0,0], [6,1,6,128,5,1,200,2,1,80,0,0],
     [7,1,7,134,5,1,200,2,1,80,0,0], [8,1,8,104,5,1,225,3,1,80,0,0], [9,1,9,110,5,1,225,3,1,80,0,0],
     [10,1,10,113,5,1,225,3,1,80,0,0], [11,1,11,132,5,1,225,3,1,80,0,0], [12,1,12,133,5,1,225,3,1,80,0,0],
     [13,1,13,102,5,1,250,4,1,80,0,0], [14,1,14,111,5,1,250,4,1,80,0,0], [15,1,15,112,5,1,250,4,1,80,0,0],
     [16,1,16,118,5,1,250,5,1,80,0,0], [17,1,17,125,5,1,250,5,1,80,0,0], [18,1,18,126,5,1,250,5,1,80,0,0],
     [19,1,19,127,5,1,250,6,1,80,0,0], [20,1,20,129,5,1,250,6,1,80,0,0], [21,1,21,130,5,1,250,6,1,80,0,0],
     [22,1,22,131,5,1,250,6,1,80,0,0], [23,1,23,1010,5,1,50,7,1,80,0,0], [24,1,24,1011,5,1,100,8,15,80,0,0],
     [25,1,25,1012,5,1,150,9,35,80,0,0], [26,1,26,1013,5,1,200,10,55,80,0,0],
     [27,1,27,1001,5,2,5000,0,1,80,0,0], [28,1,28,5051,5,1,35,0,1,80,0,0], [29,1,29,5051,6,1,45,0,1,80,0,0],
     [30,1,30,5051,7,1,50,0,1,80,0,0], [31,1,31,5051,8,1,55,0,1,80,0,0], [32,1,32,5051,9,1,65,0,1,80,0,0],
     [33,1,33,5051,10,1,75,0,1,80,0,0], [34,1,34,1010,6,1,60,0,1,80,0,0], [35,1,35,1010,6,2,80000,0,1,80,0,0]])"},
    {"DB_buy_energy", "times,cost,get", R"([
     [1,1,50,120], [2,2,50,120], [3,3,100,120], [4,4,100,120], [5,5,150,120], [6,6,150,120], [7,7,200,120],
     [8,8,200,120], [9,9,250,120], [10,10,250,120], [11,11,300,120], [12,12,300,120], [13,13,400,120],
     [14,14,400,120], [15,15,500,120], [16,16,500,120], [17,17,600,120], [18,18,600,120]])"},
    {"DB_activity_arena", "rank,reward", R"([
     [1,1,"1|1000*5054|10"], [2,2,"1|800*5054|8"], [3,3,"1|600*5054|6"], [4,10,"1|500*5054|5"],
     [5,50,"1|400*5054|4"], [6,100,"1|300*5055|6"], [7,300,"1|250*5055|5"], [8,500,"1|200*5055|4"],
     [9,800,"1|150*5055|3"], [10,1000,"1|100*5055|2"]])"},
    {"DB_activity_fightrank", "rank,reward", R"([
     [1,1,"2|1000000*1012|50*1011|50"], [2,2,"2|800000*1012|30*1011|40"], [3,3,"2|600000*1012|15*1011|30"],
     [4,10,"2|500000*1011|40"], [5,50,"2|400000*1011|35"], [6,100,"2|300000*1011|30"],
     [7,300,"2|250000*1010|40"], [8,500,"2|200000*1010|30"], [9,800,"2|150000*1010|20"],
     [10,1000,"2|100000*1010|10"]])"},
    {"DB_activity_level", "rank,reward", R"([
     [1,1,"1|1000*5016|25*2|1000000"], [2,2,"1|800*5016|24*2|800000"], [3,3,"1|750*5016|23*2|750000"],
     [4,4,"1|700*5016|22*2|700000"], [5,5,"1|680*5016|21*2|680000"], [6,6,"1|660*5016|20*2|660000"],
     [7,7,"1|640*5016|19*2|640000"], [8,8,"1|620*5016|18*2|620000"], [9,9,"1|600*5016|17*2|600000"],
     [10,10,"1|580*5016|16*2|580000"], [11,11,"1|560*5016|15*2|560000"], [12,12,"1|540*5016|14*2|540000"],
     [13,13,"1|520*5016|13*2|520000"], [14,14,"1|500*5016|12*2|500000"], [15,15,"1|480*5016|11*2|480000"],
     [16,16,"1|460*5016|10*2|460000"], [17,17,"1|440*5016|9*2|440000"], [18,18,"1|420*5016|8*2|420000"],
     [19,19,"1|400*5016|7*2|400000"], [20,20,"1|380*5016|6*2|380000"], [21,50,"1|350*5016|5*2|350000"],
     [22,100,"1|320*5016|4*2|320000"], [23,200,"1|290*5016|3*2|290000"], [24,300,"1|260*5016|3*2|260000"],
     [25,400,"1|230*5016|2*2|230000"], [26,500,"1|200*5016|2*2|200000"], [27,700,"1|160*5016|1*2|160000"],
     [28,1000,"1|120*5016|1*2|120000"]])"},
    {"DB_activity_daily_recharge", "recharge_level,reward", R"([
     [1,1,"2|50000*3|30*5055|1"], [2,2,"2|200000*3|60*127|10"], [3,3,"2|500000*3|150*5054|2"]])"},
    {"DB_activity_total", "recharge_total,reward", R"([
     [1,688,"2|200000*5102|3*5202|3*5302|3"], [2,1888,"2|400000*5402|3*5502|3*5602|3"],
     [3,6888,"2|600000*5103|3*5203|3*5303|3"], [4,12888,"2|800000*125|80"], [5,28888,"2|1000000*112|80"],
     [6,58888,"2|2000000*114|40"], [7,88888,"2|5000000*114|40"]])"},
    {"DB_activity_fund", "level,reward", R"([
     [1,10,"1|500"], [2,25,"1|1000"], [3,35,"1|1500"], [4,45,"1|2000"], [5,55,"1|2500"], [6,60,"1|2500"]])"},
    {"DB_activity_allfund", "num,reward", R"([
     [1,10,"1010|10"], [2,30,"1011|10"], [3,50,"2|100000"], [4,100,"2|200000"], [5,200,"5016|10"],
     [6,300,"1|300"], [7,500,"1|500"], [8,1000,"1|1000"], [9,1500,"1|1500"], [10,2000,"1|2000"],
     [11,3000,"1|3000"], [12,5000,"1|5000"]])"},
    {"DB_activity_invite", "type,level,reward", R"([
     [1,1,40,"1|200"], [2,1,50,"1|250"], [3,1,60,"1|300"], [4,1,70,"1|400"], [5,1,80,"1|500"], [6,2,1,"1|50"],
     [7,2,2,"1|100"], [8,2,3,"1|150"], [9,2,4,"1|200"], [10,2,5,"1|250"], [11,2,6,"1|300"], [12,2,7,"1|350"],
     [13,2,8,"1|400"], [14,2,9,"1|450"], [15,2,10,"1|500"], [16,2,11,"1|600"], [17,2,12,"1|700"],
     [18,2,13,"1|800"], [19,2,14,"1|900"], [20,2,15,"1|1000"]])"},
    {"DB_evolution", "name,quality,level_limit,material,unlock_skill", R"([
     [1,"d",1,0,"1010|0",2], [2,"c-",1,5,"1010|3",2], [3,"c",1,15,"1010|4",2], [4,"c+",1,20,"1010|5",2],
     [5,"b-",2,25,"1010|6*1011|5",3], [6,"b",2,30,"1010|7*1011|6",3], [7,"b+",2,35,"1010|8*1011|7",3],
     [8,"a-",3,40,"1011|8*1012|5",3], [9,"a",3,45,"1011|9*1012|6",3], [10,"a+",3,50,"1011|10*1012|7",3],
     [11,"s-",4,55,"1012|8*1013|2",3], [12,"s",4,60,"1012|10*1013|8",3], [13,"s+",4,65,"1012|12*1013|12",3],
     [14,"ss",4,70,"1013|25",3], [15,"sss",4,75,"1013|30",3]])"},
    {"DB_star_track", "level,cost,attr_value1,attr_value2,attr_value3,attr_value4,res", R"([
     [1,1,"7|6*2|1000",0,0,17,0,"ui_xinhen_paimian_emo.png"],
     [2,1,"7|6*2|2000",0,0,43,0,"ui_xinhen_paimian_daodiaoren.png"],
     [3,1,"7|8*2|3000",0,54,43,0,"ui_xinhen_paimian_jiaohuan.png"],
     [4,1,"7|8*2|4000",0,86,43,0,"ui_xinhen_paimian_nvjisi.png"],
     [5,1,"7|10*2|5000",113,86,43,0,"ui_xinhen_paimian_yuzhe.png"],
     [6,1,"7|10*2|6000",302,86,43,0,"ui_xinhen_paimian_moshusi.png"],
     [7,1,"7|12*2|7000",302,86,43,4,"ui_xinhen_paimian_sishen.png"],
     [8,2,"7|6*2|9000",302,126,43,4,"ui_xinhen_paimian_nvjisi.png"],
     [9,2,"7|6*2|11000",478,126,43,4,"ui_xinhen_paimian_yuzhe.png"],
     [10,2,"7|6*2|13000",478,186,43,4,"ui_xinhen_paimian_jiaohuan.png"],
     [11,2,"7|9*2|15000",478,186,68,4,"ui_xinhen_paimian_emo.png"],
     [12,2,"7|9*2|17000",478,186,93,4,"ui_xinhen_paimian_daodiaoren.png"],
     [13,2,"7|9*2|19000",654,186,93,4,"ui_xinhen_paimian_moshusi.png"],
     [14,2,"7|9*2|21000",654,186,93,9,"ui_xinhen_paimian_sishen.png"],
     [15,3,"7|6*2|24000",654,258,93,9,"ui_xinhen_paimian_jiaohuan.png"],
     [16,3,"7|6*2|27000",654,258,93,14,"ui_xinhen_paimian_sishen.png"],
     [17,3,"7|9*2|30000",906,258,93,14,"ui_xinhen_paimian_moshusi.png"],
     [18,3,"7|9*2|33000",1057,258,93,14,"ui_xinhen_paimian_yuzhe.png"],
     [19,3,"7|10*2|36000",1057,258,123,14,"ui_xinhen_paimian_daodiaoren.png"],
     [20,3,"7|10*2|39000",1057,301,123,14,"ui_xinhen_paimian_nvjisi.png"]])"},
    {"DB_detetion_reward", "floor,room_id,reward,money,box_res,reward_c", R"([
     [1,1,1,"6|100",10,"ui_vnjd_bxzs.png","6|100*2|?"], [2,1,2,"6|0",11,"ui_vnjd_bxlvse.png","2|?"],
     [3,1,3,"6|125",12,"ui_vnjd_bxzs.png","6|125*2|?"], [4,1,4,"6|0",13,"ui_vnjd_bxlvse.png","2|?"],
     [5,1,5,"6|175",14,"ui_vnjd_bxzs.png","6|175*2|?"], [6,1,6,"6|0",18,"ui_vnjd_bxlvse.png","2|?"],
     [7,1,7,"6|200",22,"ui_vnjd_bxzs.png","6|200*2|?"], [8,2,1,"6|100",10,"ui_vnjd_bxzs.png","6|100*2|?"],
     [9,2,2,"6|0",11,"ui_vnjd_bxlvse.png","2|?"], [10,2,3,"6|125",12,"ui_vnjd_bxzs.png","6|125*2|?"],
     [11,2,4,"6|0",13,"ui_vnjd_bxlvse.png","2|?"], [12,2,5,"6|175",14,"ui_vnjd_bxzs.png","6|175*2|?"],
     [13,2,6,"6|0",18,"ui_vnjd_bxlvse.png","2|?"], [14,2,7,"6|200",22,"ui_vnjd_bxzs.png","6|200*2|?"]])"},
    {"DB_dungeon_special", "monster_dungeon", R"([
     [1,"0|45101|0|0|0|0"], [2,"0|45103|0|0|0|0"], [3,"0|45104|0|0|0|0"], [4,"0|45105|0|0|0|0"],
     [5,"0|45107|0|0|0|0"], [6,"0|45108|0|0|0|0"], [7,"0|45109|0|0|0|0"], [8,"0|45201|0|0|0|0"],
     [9,"0|45203|0|0|0|0"], [10,"0|45204|0|0|0|0"], [11,"0|45205|0|0|0|0"], [12,"0|45207|0|0|0|0"],
     [13,"0|45208|0|0|0|0"], [14,"0|45209|0|0|0|0"], [15,"0|45301|0|0|0|0"], [16,"0|45303|0|0|0|0"],
     [17,"0|45304|0|0|0|0"], [18,"0|45305|0|0|0|0"], [19,"0|45307|0|0|0|0"], [20,"0|45308|0|0|0|0"],
     [21,"0|45309|0|0|0|0"], [22,"0|45402|0|0|0|0"], [23,"0|45404|0|0|0|0"], [24,"0|45406|0|0|0|0"],
     [25,"0|45408|0|0|0|0"], [26,"0|45410|0|0|0|0"], [27,"0|45502|0|0|0|0"], [28,"0|45504|0|0|0|0"],
     [29,"0|45506|0|0|0|0"], [30,"0|45508|0|0|0|0"], [31,"0|45510|0|0|0|0"]])"},
    {"DB_dungeon_special_total", "name,raid_id", R"([
     [1,"周一","103|3*101|3*104|3*105|3"], [2,"周二","103|3*102|3*104|3*105|3"], [3,"周三","103|3*101|3*104|3*105|3"],
     [4,"周四","103|3*102|3*104|3*105|3"], [5,"周五","103|3*101|3*104|3*105|3"], [6,"周六","103|3*102|3*104|3*105|3"],
     [7,"周日","103|3*101|3*102|3*104|3*105|3"]])"},
    {"DB_corps_level", "level,value,members", R"([
     [1,1,52200,30], [2,2,163800,30], [3,3,342000,30], [4,4,594000,30], [5,5,927000,30], [6,6,1348200,30],
     [7,7,1864800,30], [8,8,2484000,30], [9,9,3213000,30], [10,10,0,30]])"},
    {"DB_corps_head", "resouse,level", R"([
     [101,"IconZhuzhi_A01.png",1], [102,"IconZhuzhi_A02.png",1], [103,"IconZhuzhi_B01.png",2],
     [104,"IconZhuzhi_C01.png",3]])"},
    {"DB_cheer_unlock", "position,level", R"([
     [1,1,20], [2,2,30], [3,3,40], [4,4,50], [5,5,55], [6,6,60]])"},
    {"DB_monster_battle",
     "careertype,life,attr_attack,attr_defence,attr_speed,attr_accurate,attr_miss,attr_crit,skillid,resouse_id,star,"
     "evo_level,level,transformskillid,is_boss",
     R"([
     [10001,2,212,195,106,10,31,31,31,"20001|1",501,1,1,1,0,0],
     [10002,2,212,195,106,10,31,31,31,"20001|1",501,1,1,1,0,0],
     [10003,1,332,229,123,11,31,31,31,"10011|1*10012|1",102,1,1,2,0,0],
     [10004,1,332,229,123,11,31,31,31,"20041|1",505,1,1,2,0,0],
     [10005,1,332,229,123,11,31,31,31,"10011|1*10012|1",102,1,1,3,0,0],
     [10006,2,332,229,123,11,31,31,31,"20001|1",501,1,1,3,0,0],
     [10012,1,375,263,140,12,31,31,31,"10041|1*10042|1",105,1,1,5,0,0]])"},
    {"DB_vip_description", "description,vip0", R"([
     [1,"累计充值%d钻石即可享受该级特权。","vip_exp"], [2,"每天可免费领取扫荡券%d张。","sweepticket"], [3,"每天可购买体力%d次。","energy_times"],
     [4,"每天可兑换钞票%d次。","money_times"], [5,"每天可重置精英关卡%d次。","dungeon_times"], [6,"每天可挑战竞技场%d次。","arena_times"],
     [7,"可开启终极召唤功能。","vip_draw"], [8,"购买铜钱有几率获得%d倍收益。","money_crit"], [10,"每日可领取好友赠送体力%d次。","friend_times"],
     [11,"包含VIP%d所有特权。","vip_level"]])"},
};

// Rebuilds each listed row from the table, as its id followed by the named cells, and compares the
// two arrays as a whole. A failure thus prints the expected and the shipped row side by side.
TEST_F(DataFacts, TablesGivenColumnByColumnShipAsStated) {
    for (const auto& g : kGivenColumns) {
        const Table& t = table(g.module);
        auto columns = split(g.columns, ',');
        for (const auto& want : json::parse(g.rows)) {
            SCOPED_TRACE(std::string(g.module) + " " + want.dump());
            // Asserted before the cells are collected, so a missing row is reported as such
            // instead of as a row full of nulls.
            ASSERT_NE(t.row(want[0].get<long long>()), nullptr);
            // json::array makes the one-element list explicit. A plain brace initialiser around a
            // JSON value can be taken as a copy of that value, and the push_back calls below would
            // then have no array to append to.
            json got = json::array({want[0]});
            // An unknown column adds a null, so a misspelt name in columns shows as a null in the
            // printed difference.
            for (const auto& c : columns) got.push_back(t.cell(want[0].get<long long>(), c));
            EXPECT_EQ(got, want);
        }
    }
}

// Drops shown for the special stages whose items are given.
TEST_F(DataFacts, SpecialStageDropsShipAsStated) {
    // Stage id to the items it drops, in shipped order. It covers 24 stages; the drop count of two
    // others or of the whole table is the business of SpecialDungeonsAndStarMark.
    const std::map<long long, std::vector<long long>> given = {{101, {2028, 2032, 2048}},
                                                               {102, {2052, 2056, 2072}},
                                                               {103, {2076, 2080, 2096}},
                                                               {104, {2100, 2104, 2120}},
                                                               {105, {2124, 2128, 2144}},
                                                               {106, {2148, 2152, 2168}},
                                                               {107, {2172, 2176, 2192}},
                                                               {201, {2036, 2040, 2044}},
                                                               {202, {2060, 2064, 2068}},
                                                               {203, {2084, 2088, 2092}},
                                                               {204, {2108, 2112, 2116}},
                                                               {205, {2132, 2136, 2140}},
                                                               {206, {2156, 2160, 2164}},
                                                               {207, {2180, 2184, 2188}},
                                                               {301, {1010}},
                                                               {302, {1010, 1011}},
                                                               {303, {1010, 1011}},
                                                               {304, {1011, 1012}},
                                                               {305, {1011, 1012, 1013}},
                                                               {306, {1012, 1013}},
                                                               {307, {1013}},
                                                               {401, {1001}},
                                                               {402, {1001, 1002}},
                                                               {403, {1002}}};
    const Table& t = table("DB_dungeon_drop_special");
    std::map<long long, std::vector<long long>> drops;
    // Collects the items per stage in the order of the rows. A vector is used rather than a set,
    // so a changed order or a repeated item counts as a difference.
    for (const auto& r : t.rows) drops[t.cell(r, "raid_id").get<long long>()].push_back(t.cell(r, "item_id"));
    // A stage without drops gets an empty list from operator[] and then fails the comparison, so
    // no separate check for its presence is needed.
    for (const auto& [stage, items] : given) EXPECT_EQ(drops[stage], items) << stage;
}

// ---------------------------------------------------------------------------------------------
// Rules that fix generated rows.

TEST_F(DataFacts, HeroRosterNamesOneNumberEverywhere) {
    // The loop below ties a hero's row to the other tables by one number: id, resouse_id and
    // material_id are equal, DB_career_resouse and DB_item have a row of the same id, and the
    // three skill ids are computed from it. Adding a hero therefore means adding to four tables,
    // and changing the counts further down.
    const Table& career = table("DB_career");
    std::map<int, int> factions;
    std::set<long long> positions;
    for (const auto& r : career.rows) {
        long long id = r[0];
        SCOPED_TRACE(id);
        // The three ids named here are the gaps in the range from 101 to 134. They are what makes
        // DB_career 31 rows long and not contiguous in kShapes.
        EXPECT_NE(id, 115);
        EXPECT_NE(id, 119);
        EXPECT_NE(id, 120);
        ++factions[career.cell(r, "careertype").get<int>()];
        EXPECT_EQ(career.cell(r, "resouse_id"), id);
        EXPECT_EQ(career.cell(r, "material_id"), id);
        // insert() reports false in its second member when the value was already there, so this
        // demands that no two heroes share a position.
        EXPECT_TRUE(positions.insert(career.cell(r, "position").get<long long>()).second);
        int star = career.cell(r, "init_star");
        // The value follows from the initial stars: 35 for three, 15 for two, and 7 for the rest.
        EXPECT_EQ(career.cell(r, "change").get<int>(), star == 3 ? 35 : star == 2 ? 15 : 7);
        auto skills = split(career.cell(r, "skill_positon"), '|');
        // Guards the skills[p - 1] accesses below, which read three entries.
        ASSERT_EQ(skills.size(), 3u);
        for (int p = 1; p <= 3; ++p) {
            // Ten skill ids are set aside per hero, of which the first three are used. Hero 101
            // has 10001 to 10003, hero 102 has 10011 to 10013, and hero 134 has 10331 to 10333.
            // The absent heroes leave their ten ids unused instead of moving the later ones down.
            long long sid = 10000 + 10 * (id - 101) + p;
            EXPECT_EQ(num(skills[p - 1]), sid);
            // The place in the hero's list is also the skill's type, so the order of the three ids
            // in skill_positon carries meaning and cannot be changed freely.
            EXPECT_EQ(table("DB_skill").cell(sid, "type"), p);
        }
        const Table& look = table("DB_career_resouse");
        // Stops the test with a clear failure if the hero has no look, before its cells are
        // compared.
        ASSERT_NE(look.row(id), nullptr);
        EXPECT_EQ(look.cell(id, "name"), career.cell(r, "name"));
        // The attackId is the hero's first skill, the same number as sid with p = 1.
        EXPECT_EQ(look.cell(id, "attackId"), 10000 + 10 * (id - 101) + 1);
        EXPECT_EQ(table("DB_item").cell(id, "type"), 13);
        EXPECT_GE(career.cell(r, "position").get<int>(), 5);
        EXPECT_LE(career.cell(r, "position").get<int>(), 120);
    }
    // 19 and 12 add up to the 31 rows, so these two lines also rule out a third careertype.
    EXPECT_EQ(factions[1], 19);
    EXPECT_EQ(factions[2], 12);

    // One attribute column with the lowest and highest value found among the heroes. These are
    // exact extremes and not mere limits: some hero must have each end, so narrowing the data
    // fails as well as widening it.
    struct Range {
        const char* col;
        int lo, hi;
    } ranges[] = {{"hp_prm", 700, 1820},   {"atk_prm", 750, 1250},  {"def_prm", 880, 1200}, {"speed_prm", 680, 1300},
                  {"hit_prm", 1000, 1200}, {"miss_prm", 500, 1500}, {"crit_prm", 500, 1500}};
    for (const auto& rg : ranges) {
        // The starting values lie outside the listed ranges on the far side, so the first hero
        // replaces both.
        int lo = 1 << 30, hi = 0;
        for (const auto& r : career.rows) {
            lo = std::min(lo, career.cell(r, rg.col).get<int>());
            hi = std::max(hi, career.cell(r, rg.col).get<int>());
        }
        EXPECT_EQ(lo, rg.lo) << rg.col;
        EXPECT_EQ(hi, rg.hi) << rg.col;
    }
    // Counts the heroes whose hit_prm differs from 1000. As the range check gives 1000 as the
    // minimum, these four lie above it.
    int hitNot1000 = 0;
    for (const auto& r : career.rows) hitNot1000 += career.cell(r, "hit_prm") != 1000;
    EXPECT_EQ(hitNot1000, 4);
}

TEST_F(DataFacts, GivenSkillAndItemRows) {
    // Skills of the first four heroes: relation_id, type, range, buff, percent_par, grow_par,
    // damage_init, sub_percent, position.
    const char* skills[] = {R"([10001,0,1,1,0,103,47,0,"30|30|40",1])",
                            R"([10002,10003,2,2,0,0,40,30000,"35|65",2])",
                            R"([10003,0,3,2,1006,0,0,0,"100",2])",
                            R"([10011,0,1,1,0,105,45,0,"30|30|40",1])",
                            R"([10012,10013,2,2,0,0,40,26250,"30|30|40",4])",
                            R"([10013,0,3,2,1017,0,0,0,"100",4])",
                            R"([10021,0,1,4,0,110,40,0,"30|30|40",1])",
                            R"([10022,10023,2,2,0,0,40,27750,"30|30|40",4])",
                            R"([10023,0,3,2,1002,0,0,0,"100",4])",
                            R"([10031,0,1,1,0,102,48,0,"30|30|40",1])",
                            R"([10032,10033,2,1,0,0,100,75000,"30|30|40",1])",
                            R"([10033,0,3,1,1003,0,0,0,"100",1])"};
    const Table& sk = table("DB_skill");
    for (const char* text : skills) {
        json want = json::parse(text);
        const json* r = sk.row(want[0].get<long long>());
        ASSERT_NE(r, nullptr) << text;
        // Cuts nine cells out of the shipped row, columns 3 to 11 (relation_id to position), and
        // compares them with the nine values after the id in the literal. Name, description and
        // icon are left out. The offsets are positions in the column order that kShapes fixes for
        // DB_skill, so a column inserted before position shifts the comparison.
        EXPECT_EQ(json(std::vector<json>(r->begin() + 3, r->begin() + 12)),
                  json(std::vector<json>(want.begin() + 1, want.end())))
            << text;
    }
    // Each "d" of a tooltip text is a placeholder: two in a normal skill, one otherwise.
    for (const auto& r : sk.rows) {
        std::string d = sk.cell(r, "description");
        // The count takes in each letter d in the text, including one inside a Latin word, so new
        // tooltip texts have to stay free of other d's. Type 1 needs two of them, types 2 and 3
        // one.
        EXPECT_EQ(std::count(d.begin(), d.end(), 'd'), sk.cell(r, "type") == 1 ? 2 : 1) << r[0];
    }

    const Table& item = table("DB_item");
    // For these eight rows id and type are the same number.
    for (long long id = 1; id <= 8; ++id) {
        EXPECT_EQ(item.cell(id, "type"), id);
        // The text "nil", not a JSON null, is how a row without gain paths is written. The
        // GainPath check in EveryNamedIdHasItsRow skips the same word.
        EXPECT_EQ(item.cell(id, "path"), "nil");
        EXPECT_EQ(item.cell(id, "max_overlying_count"), 999999);
    }
    // These six rows have an id that is also a hero's, and their icon name is built from it: 101
    // gives "iconitems_101.png".
    for (long long id = 101; id <= 106; ++id) {
        EXPECT_EQ(item.cell(id, "icon"), "iconitems_" + std::to_string(id) + ".png");
        EXPECT_EQ(item.cell(id, "sell_price"), 999);
        EXPECT_EQ(item.cell(id, "quality"), 0);
        EXPECT_EQ(item.cell(id, "use_level"), 0);
    }
    // The level-up panel's slot q holds the sub-type-1 item of quality q.
    std::map<long long, long long> expItems;
    // Builds the map from quality to id out of the rows themselves, so that the next comparison
    // fails if a quality is missing, added or given to another item. Of two rows with the same
    // quality the later one would stay in the map.
    for (const auto& r : item.rows)
        if (item.cell(r, "sub_type") == 1) expItems[item.cell(r, "quality")] = r[0];
    EXPECT_EQ(expItems, (std::map<long long, long long>{{1, 1001}, {2, 1002}, {3, 1003}, {4, 1004}}));
    // Ties the two tables together: row n of DB_item_exp has to name the item found for quality n,
    // so the rows of that table cannot be reordered independently of DB_item.
    for (long long slot = 1; slot <= 4; ++slot) EXPECT_EQ(table("DB_item_exp").cell(slot, "item_id"), expItems[slot]);
}

// The exp column is a running total and per_exp is the step from the row before. In DB_exp_career
// level 1 has 10 and 10, and level 2 has 25 and 15, since 25 - 10 = 15. Changing one exp value
// therefore means changing two per_exp values, that of its own level and that of the next.
TEST_F(DataFacts, LevelCurvesAreCumulative) {
    for (const char* module : {"DB_exp_career", "DB_exp_ranks"}) {
        const Table& t = table(module);
        // Zero makes the first level's step equal to its total. It is reset per module, because
        // the two curves are independent.
        long long prev = 0;
        for (long long lv = 1; lv <= 80; ++lv) {
            long long exp = t.cell(lv, "exp");
            EXPECT_EQ(t.cell(lv, "per_exp").get<long long>(), exp - prev) << module << " level " << lv;
            // Takes the value from the table, not the sum of the steps, so a single wrong row is
            // reported once or twice and does not make the rest of the curve fail.
            prev = exp;
        }
    }
    // energy_get in three pieces: 15 up to level 9, 20 from 10 to 30, and from 31 on the level
    // minus 10. Level 31 gives 21, level 40 gives 30 and level 80 gives 70.
    for (long long lv = 1; lv <= 80; ++lv)
        EXPECT_EQ(table("DB_exp_ranks").cell(lv, "energy_get").get<long long>(), lv <= 9    ? 15
                                                                                 : lv <= 30 ? 20
                                                                                            : lv - 10);
}

// Recomputes the grade, cost and exchange tables from short formulas and compares them row by row.
// Expected values are built with the same rounding as the data, so the place where a number is
// rounded matters as much as the formula.
TEST_F(DataFacts, GradeTablesFollowTheirFormulas) {
    // Evolution: g(g+1)/2 times the base, halves rounded up; base of hit, dodge, critical is 2500/3.
    const double base[] = {14000, 4000, 2000, 187.5, 2500.0 / 3, 2500.0 / 3, 2500.0 / 3};
    // The factor g * (g + 1) / 2 is 1 for grade 1, 15 for grade 5 and 120 for grade 15. Attribute
    // 4 at grade 1 is 187.5, which rounds up to 188, and at grade 5 it is 2812.5, which gives
    // 2813. The tiny 1e-9 is there so that binary rounding of the thirds cannot push a value just
    // under its threshold.
    for (long long g = 1; g <= 15; ++g)
        for (int a = 1; a <= 7; ++a)
            EXPECT_EQ(table("DB_evolution").cell(g, "attribute_" + std::to_string(a) + "_value").get<long long>(),
                      static_cast<long long>(std::floor(base[a - 1] * g * (g + 1) / 2 + 0.5 + 1e-9)))
                << "grade " << g << " attribute " << a;

    // Equipment grades: the sum of k * V / 45 rounded, materials of the slot's block, icon digits.
    const Table& eq = table("DB_equip_evolution");
    // The two attribute values of each slot at grade 9, the top grade. They are divided by 45
    // because the grades 1 to 9 add up to 45, so the increments together come back to this value.
    const long long v9[6][2] = {{448000, 70000}, {1344000, 40000}, {320000, 30000},
                                {896000, 50000}, {192000, 60000},  {30000, 50000}};
    // Amount of each material by grade. Index 0 is a filler that lets the grade be used as the
    // index directly.
    const int counts[10] = {0, 1, 1, 2, 3, 5, 10, 25, 50, 70};
    for (int s = 1; s <= 6; ++s)
        for (int g = 1; g <= 9; ++g) {
            // Nine consecutive rows per slot, six slots, 54 rows in all. Slot 1 has ids 1 to 9,
            // and slot 2 at grade 3 is id 12.
            long long id = (s - 1) * 9 + g;
            SCOPED_TRACE(id);
            EXPECT_EQ(eq.cell(id, "equip_type"), s);
            EXPECT_EQ(eq.cell(id, "evo_level"), g);
            for (int a = 0; a < 2; ++a) {
                long long sum = 0;
                // Each increment is rounded before it is added, and that cannot be replaced by
                // rounding the total. For slot 1 the first three increments are 9956, 19911 and
                // 29867, which makes 59734 at grade 3, while 448000 * 6 / 45 rounded once would be
                // 59733.
                for (int k = 1; k <= g; ++k) sum += static_cast<long long>(std::floor(k * v9[s - 1][a] / 45.0 + 0.5));
                EXPECT_EQ(eq.cell(id, a == 0 ? "attribute_1_value" : "attribute_2_value").get<long long>(), sum);
            }
            // A grade owns a block of 24 item ids, four for each of six slots. Grades 1 and 2
            // share the first block, hence the max. Slot 2 at grade 3 starts at 2001 + 24 + 4 =
            // 2029, and the last id used is 2192, for slot 6 at grade 9.
            long long first = 2001 + 24 * (std::max(g, 2) - 2) + 4 * (s - 1);
            std::string mats;
            // Builds the cell in the table's own notation, entries split by '*' and id from amount
            // by '|'. Row 1 becomes "2001|1*2002|1*2003|1*2004|1".
            for (int k = 0; k < 4; ++k)
                mats += (k ? "*" : "") + std::to_string(first + k) + "|" + std::to_string(counts[g]);
            EXPECT_EQ(eq.cell(id, "material"), mats);
            // The first digit follows the grade and stays at 3 from grade 4 on. The second is the
            // slot number, except that slots 1 and 2 are swapped. Row 1 therefore has
            // "iconequip_02.png".
            int d1 = g == 1 ? 0 : g == 2 ? 1 : g == 3 ? 2 : 3, d2 = s == 1 ? 2 : s == 2 ? 1 : s;
            EXPECT_EQ(eq.cell(id, "icon"), "iconequip_" + std::to_string(d1) + std::to_string(d2) + ".png");
            // Quality rises at grades 2, 4 and 7, so the nine grades fall into groups of one, two,
            // three and three.
            EXPECT_EQ(eq.cell(id, "quality"), g == 1 ? 1 : g <= 3 ? 2 : g <= 6 ? 3 : 4);
        }
    // Two results written out as plain numbers. They hold the formula above to the data at both
    // ends of slot 1, which a slip made in the expected computation alone would not pass.
    EXPECT_EQ(eq.cell(1, "attribute_1_value"), 9956);
    EXPECT_EQ(eq.cell(9, "attribute_1_value"), 448000);

    // Costs: given levels and a strict rise.
    struct Cost {
        const char* module;
        const char* col;
        // Level to cost for the levels whose value is stated. Levels in between are covered by the
        // strict rise alone.
        std::map<long long, long long> given;
    } costs[] = {{"DB_skill_cost",
                  "cost",
                  {{1, 5},
                   {2, 10},
                   {5, 25},
                   {6, 50},
                   {10, 105},
                   {20, 340},
                   {30, 1290},
                   {40, 3000},
                   {50, 10950},
                   {60, 29250},
                   {70, 68250},
                   {80, 123750}}},
                 {"DB_equip_strengthen_cost",
                  "strengthen_cost",
                  {{1, 5},
                   {2, 10},
                   {5, 25},
                   {10, 70},
                   {20, 225},
                   {30, 860},
                   {40, 2000},
                   {50, 7300},
                   {60, 19500},
                   {70, 45500},
                   {80, 82500}}}};
    for (const auto& c : costs) {
        const Table& t = table(c.module);
        for (auto [lv, v] : c.given) EXPECT_EQ(t.cell(lv, c.col), v) << c.module << " " << lv;
        // Starts at level 2 because each level is compared with the one before it. Equal
        // neighbours fail, so a flat stretch in a cost curve is not allowed.
        for (long long lv = 2; lv <= 80; ++lv)
            EXPECT_GT(t.cell(lv, c.col).get<long long>(), t.cell(lv - 1, c.col).get<long long>()) << c.module;
    }

    // Coin exchanges: 10, 2n, 2n + 4, 2n + 24 + 10 floor((n - 26) / 5).
    for (long long n = 1; n <= 150; ++n) {
        // The division is a whole-number one, so from 26 on there is a jump of 10 in front of each
        // group of five. The price is 10 for n = 5, 12 for 6, 40 for 20, 46 for 21, 54 for 25, 76
        // for 26, 96 for 31 and 564 for 150. The tests run from the smallest range upwards, so the
        // branches must keep that order.
        long long want = n <= 5 ? 10 : n <= 20 ? 2 * n : n <= 25 ? 2 * n + 4 : 2 * n + 24 + 10 * ((n - 26) / 5);
        EXPECT_EQ(table("DB_buy_money").cell(n, "cost"), want) << n;
    }
}

// Checks the bonds in a single pass that also fills the tallies compared at the end. The tallies
// add up to the 118 rows of the table, so they leave no room for a kind of bond that is not
// listed.
TEST_F(DataFacts, FateBondsHaveTheStatedMix) {
    const Table& fate = table("DB_fate");
    std::map<long long, int> perHero;
    std::map<std::size_t, int> partnerCounts;
    std::map<int, int> attrs;
    // No hero has id 0, so the first row opens a new run.
    long long lastHero = 0;
    // Holds the heroes whose run of rows has begun. Finding one here when a run starts means that
    // its bonds are split into two places.
    std::set<long long> closedHeroes;
    for (const auto& r : fate.rows) {
        long long hero = fate.cell(r, "career");
        // Acts where the hero changes from one row to the next. Rows 101, 101, 102 pass, while
        // 101, 102, 101 fail on the third, since 101 is already in the set.
        if (hero != lastHero) {
            EXPECT_TRUE(closedHeroes.insert(hero).second) << "a hero's bonds stand together";
            lastHero = hero;
        }
        ++perHero[hero];
        auto partners = split(fate.cell(r, "partner"), '|');
        // Keyed by the number of partners, not by a partner's id. A cell with one id and no '|'
        // counts as one.
        ++partnerCounts[partners.size()];
        ++attrs[fate.cell(r, "attr_type").get<int>()];
        for (const auto& p : partners) {
            // A partner must be a hero of the roster, and by the next check not the bond's own
            // hero.
            EXPECT_NE(table("DB_career").row(num(p)), nullptr) << p;
            EXPECT_NE(num(p), hero);
        }
        int v = fate.cell(r, "attr_value");
        // The bonus depends on how many partners are asked for. With one partner it is one of
        // eight listed values; two partners give 30, and otherwise it is 40, which in this table
        // means three.
        if (partners.size() == 1) {
            EXPECT_TRUE(std::set<int>({10, 13, 15, 18, 20, 23, 25, 30}).count(v)) << v;
        } else {
            EXPECT_EQ(v, partners.size() == 2 ? 30 : 40);
        }
    }
    // As many heroes as DB_career has rows. Together with the limits below, each has between three
    // and five bonds.
    EXPECT_EQ(perHero.size(), 31u);
    for (auto [hero, n] : perHero) {
        EXPECT_GE(n, 3) << hero;
        EXPECT_LE(n, 5) << hero;
    }
    // 108 + 6 + 4 = 118, the number of rows, so a bond with four partners cannot hide behind these
    // counts.
    EXPECT_EQ(partnerCounts[1], 108);
    EXPECT_EQ(partnerCounts[2], 6);
    EXPECT_EQ(partnerCounts[3], 4);
    // 39 + 52 + 19 + 8 = 118 as well, which leaves no bond with another attr_type.
    EXPECT_EQ(attrs[1], 39);
    EXPECT_EQ(attrs[2], 52);
    EXPECT_EQ(attrs[3], 19);
    EXPECT_EQ(attrs[4], 8);
}

TEST_F(DataFacts, CampaignIdsAndChests) {
    const Table& d = table("DB_dungeon");
    std::set<long long> groups;
    // Column 1 of DB_dungeon_drama is darma_id, so this is the set of dialogue groups that have at
    // least one line. It is filled first because the stage loop looks groups up in it.
    for (const auto& r : table("DB_dungeon_drama").rows) groups.insert(r[1].get<long long>());
    // Stages per chapter, with an unused 0 in front so that the chapter number is the index. The
    // fifteen numbers add up to 192, which is why the first hard stage has id 193.
    const int normal[16] = {0, 5, 8, 10, 10, 12, 12, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    // Differs from the normal list in chapter 1, which has six stages instead of five. The sum is
    // 193, and 192 + 193 = 385 is the row count of DB_dungeon.
    const int hard[16] = {0, 6, 8, 10, 10, 12, 12, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    // Runs on through both difficulties and all chapters and is advanced by the innermost loop. It
    // must not be reset in between, since the table numbers its rows in exactly this order.
    long long id = 1;
    for (int h = 0; h <= 1; ++h)
        for (int c = 1; c <= 15; ++c)
            for (int n = 1; n <= (h ? hard : normal)[c]; ++n, ++id) {
                SCOPED_TRACE(id);
                EXPECT_EQ(d.cell(id, "is_hard"), h);
                EXPECT_EQ(d.cell(id, "bigraid_id"), 100 + c);
                // Chapter times 100 plus the place in the chapter. Row 3 is 103, and row 13 is
                // 208, after five stages of chapter 1. Both difficulties use the same numbers, so
                // a stage is identified by this column together with is_hard.
                EXPECT_EQ(d.cell(id, "smallraid_id"), 100 * c + n);
                auto waves = split(d.cell(id, "monster_dungeon"), '*');
                // split() gives one piece even for an empty cell, so the lower limit holds by
                // itself. The upper one allows three waves.
                EXPECT_GE(waves.size(), 1u);
                EXPECT_LE(waves.size(), 3u);
                // The first 13 rows are the normal stages of chapters 1 and 2, 5 + 8 of them. They
                // have a single wave and share cost, attempts and sweep drop.
                if (id <= 13) {
                    EXPECT_EQ(waves.size(), 1u);
                    EXPECT_EQ(d.cell(id, "expend_power"), 6);
                    EXPECT_EQ(d.cell(id, "times"), 999);
                    EXPECT_EQ(d.cell(id, "sweep_drop"), "1001|1");
                }
                auto dialogue = split(d.cell(id, "darma_id"), '|');
                // Two groups per stage are read, as in "3|4" for row 3.
                ASSERT_EQ(dialogue.size(), 2u);
                for (const auto& g : dialogue) {
                    // 0 means that there is no dialogue at that point. Another number has to be a
                    // group that DB_dungeon_drama really contains.
                    EXPECT_TRUE(num(g) == 0 || groups.count(num(g))) << "dialogue group " << g;
                }
            }
    // One past the last row. If a chapter count above were wrong, the sum would differ from 385
    // and show here even if the single rows happened to agree.
    EXPECT_EQ(id, 386);
    for (long long c = 1; c <= 15; ++c) {
        const Table& res = table("DB_dungeon_resouse");
        // Normal and hard mode refer to the same chapter id, which is why two columns hold one
        // value.
        EXPECT_EQ(res.cell(c, "normal_bigraid_id"), 100 + c);
        EXPECT_EQ(res.cell(c, "hard_bigraid_id"), 100 + c);
    }

    // Chests: in order per chapter and difficulty, ascending targets, the last asks three stars a stage.
    const Table& box = table("DB_dungeon_box");
    // Star targets of the chests, keyed by is_hard and chapter number 1 to 15, in the order of the
    // rows.
    std::map<std::pair<int, int>, std::vector<long long>> targets;
    for (const auto& r : box.rows) {
        // The name column holds the chapter id, 101 and up. Subtracting 100 gives the index used
        // in normal and hard.
        auto key = std::make_pair(box.cell(r, "is_hard").get<int>(), box.cell(r, "name").get<int>() - 100);
        // The list holds the chests seen so far, so its size plus one is the number the next chest
        // must have. A chapter seen for the first time starts with an empty list and expects 1.
        // The target has to be added after this check, not before it.
        EXPECT_EQ(box.cell(r, "order").get<std::size_t>(), targets[key].size() + 1);
        targets[key].push_back(box.cell(r, "star_target"));
    }
    // Rows 43 and 44 are the two sides of the border between normal and hard chests, with 43 rows
    // on either side.
    EXPECT_EQ(box.cell(43, "is_hard"), 0);
    EXPECT_EQ(box.cell(44, "is_hard"), 1);
    for (auto& [key, t] : targets) {
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
        // The last chest asks for three stars in all stages of the chapter: 3 * 5 = 15 in normal
        // chapter 1, 3 * 6 = 18 in hard chapter 1, and 45 in a chapter of 15 stages. Changing a
        // chapter's length changes its last chest too.
        EXPECT_EQ(t.back(), 3 * (key.first ? hard : normal)[key.second]) << key.first << " " << key.second;
    }
    EXPECT_EQ(targets[std::make_pair(0, 1)], (std::vector<long long>{3, 15}));
    EXPECT_EQ(targets[std::make_pair(1, 1)], (std::vector<long long>{9, 18}));
    EXPECT_EQ(targets[std::make_pair(1, 15)], (std::vector<long long>{15, 30, 45}));

    // Drops: rows 1 to 37 are normal, four a stage id, 204 starting at row 37.
    const Table& drop = table("DB_dungeon_drop");
    // Stage ids of the first ten groups of four rows, in shipped order. firstItem holds the first
    // item id of the same group, so the two lists must stay equally long.
    const long long firstOf[] = {101, 102, 103, 104, 105, 106, 201, 202, 203, 204};
    const long long firstItem[] = {2001, 2005, 2017, 2021, 2009, 2013, 2001, 2005, 2017, 2021};
    // (r - 1) / 4 picks the group and (r - 1) % 4 the item within it. Row 6 is group 1, offset 1:
    // stage 102 and item 2005 + 1 = 2006. Row 37 is the first of group 9, stage 204 with item
    // 2021, and the other rows of that stage are not checked here.
    for (long long r = 1; r <= 37; ++r) {
        EXPECT_EQ(drop.cell(r, "is_hard"), 0);
        EXPECT_EQ(drop.cell(r, "raid_id"), firstOf[(r - 1) / 4]);
        EXPECT_EQ(drop.cell(r, "item_id"), firstItem[(r - 1) / 4] + (r - 1) % 4);
        EXPECT_EQ(drop.cell(r, "amount"), 1);
    }

    // Dialogue groups 1 to 6 in rows 1 to 20 hold 3, 3, 6, 3, 1 and at least 4 lines.
    const Table& drama = table("DB_dungeon_drama");
    std::map<long long, int> lines;
    // Counts what falls within the first twenty rows, and 3 + 3 + 6 + 3 + 1 + 4 = 20. Group 6 may
    // go on after row 20, so its 4 is a count inside this window and not the length of the group.
    for (long long r = 1; r <= 20; ++r) ++lines[drama.cell(r, "darma_id").get<long long>()];
    EXPECT_EQ(lines, (std::map<long long, int>{{1, 3}, {2, 3}, {3, 6}, {4, 3}, {5, 1}, {6, 4}}));
}

// Walks the special stages and the star nodes in id order and derives the cells from the position.
// Both parts rely on contiguous ids, which the shape test establishes for the two tables.
TEST_F(DataFacts, SpecialDungeonsAndStarMark) {
    const Table& sp = table("DB_dungeon_special");
    const int chapters[] = {101, 102, 103, 104, 105};
    long long id = 1;
    for (int ch : chapters) {
        // Seven stages in the first three chapters and five in the last two, 7 * 3 + 5 * 2 = 31
        // rows. The id runs on over the chapters, so an error in one count shifts the chapters
        // behind it.
        int count = ch <= 103 ? 7 : 5;
        for (int dft = 1; dft <= count; ++dft, ++id) {
            EXPECT_EQ(sp.cell(id, "bigraid_id"), ch);
            EXPECT_EQ(sp.cell(id, "smallraid_id"), (ch - 100) * 100 + dft);
            // Steps of 10 levels in the chapters with seven stages and of 15 in those with five,
            // so the last stages open at 70 and 75.
            EXPECT_EQ(sp.cell(id, "level_limit"), ch <= 103 ? 10 * dft : 15 * dft);
            EXPECT_EQ(sp.cell(id, "raid_limit"), ch == 101 ? 1 : ch == 102 ? 2 : 3);
            // The cell holds the file name of an image, not a text to print. In the longer
            // chapters stages 1 and 2 have images of their own and the rest share the third one,
            // which chapters 104 and 105 use from their first stage on.
            EXPECT_EQ(sp.cell(id, "smallraid_name"), ch <= 103 && dft == 1   ? "ui_tsfb_gkwz_jd.png"
                                                     : ch <= 103 && dft == 2 ? "ui_tsfb_gkwz_pt.png"
                                                                             : "ui_tsfb_gkwz_kn.png");
        }
    }
    std::map<long long, int> dropsPerStage;
    // Column 1 of this table is raid_id, by the order given in kShapes.
    for (const auto& r : table("DB_dungeon_drop_special").rows) ++dropsPerStage[r[1].get<long long>()];
    // 31 different stage ids, as many as there are special stages, so one without drops would
    // lower the number.
    EXPECT_EQ(dropsPerStage.size(), 31u);
    EXPECT_EQ(dropsPerStage[305], 3);
    EXPECT_EQ(dropsPerStage[501], 1);

    const Table& st = table("DB_star_track");
    long long coins = 0;
    // Attribute values of the node before, all 0 in front of node 1. The values in the table are
    // totals and not increments, so the comparison with this list shows what a node adds.
    std::vector<long long> prev(4, 0);
    for (long long node = 1; node <= 105; ++node) {
        // Seven nodes to a grade: nodes 1 to 7 are grade 1, node 8 is grade 2 and node 105 is
        // grade 15.
        long long grade = (node - 1) / 7 + 1;
        EXPECT_EQ(st.cell(node, "level"), grade);
        auto cost = split(st.cell(node, "cost"), '*');
        // Both halves are used below, the first for item 7 and the second for item 2. Their order
        // in the cell is fixed as well.
        ASSERT_EQ(cost.size(), 2u);
        EXPECT_EQ(split(cost[0], '|')[0], "7");
        EXPECT_EQ(split(cost[1], '|')[0], "2");
        // The price rises by 1000 times the grade per node and carries on across grades. Node 7
        // costs 7000, node 8 costs 9000, and node 15 costs 7000 + 14000 + 3000 = 24000.
        coins += 1000 * grade;
        EXPECT_EQ(num(split(cost[1], '|')[1]), coins) << node;
        int raised = 0;
        for (int a = 1; a <= 4; ++a) {
            long long v = st.cell(node, "attr_value" + std::to_string(a));
            EXPECT_GE(v, prev[a - 1]) << node;
            // Compared with the old value before the next line overwrites it; with the two lines
            // swapped, no node would ever count as raising anything.
            raised += v > prev[a - 1];
            prev[a - 1] = v;
            EXPECT_EQ(st.cell(node, "attr_type" + std::to_string(a)), a);
        }
        // The values may not fall, and exactly one of the four rises. Node 2 lifts the third from
        // 17 to 43 and leaves the others alone. A node that raised two, or none, would fail here.
        EXPECT_EQ(raised, 1) << "node " << node << " raises one attribute";
    }
    // Values at the end of the first grade, written out: 302 for the first attribute and 4 for the
    // fourth.
    EXPECT_EQ(prev[0] > 0 && st.cell(7, "attr_value1") == 302 && st.cell(7, "attr_value4") == 4, true);
}

TEST_F(DataFacts, HandWrittenRankMenu) {
    // This module has a nested rankList and no keys and rows, so it is read raw. table() would
    // give an empty Table for it.
    json doc = readModule("DB_rank");
    ASSERT_TRUE(doc.is_object());
    const json& list = doc["rankList"];
    // Also covers a missing rankList: operator[] on the non-const doc then adds a null, whose size
    // is 0. After this the loop may index four entries.
    ASSERT_EQ(list.size(), 4u);
    const char* names[] = {"战斗力", "竞技场", "副本", "组织"};
    std::set<int> subTypes;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i]["name"], names[i]);
        // rankType counts from 1 while the list index counts from 0, so the entries have to stay
        // in this order.
        EXPECT_EQ(list[i]["rankType"], i + 1);
        for (const auto& sub : list[i]["subRankList"]) {
            // The set spans the four groups, so a subType may not be repeated in another group
            // either.
            EXPECT_TRUE(subTypes.insert(sub["subType"].get<int>()).second);
            // showMyRank is true throughout except for subType 2.
            EXPECT_EQ(sub["showMyRank"].get<bool>(), sub["subType"] != 2);
        }
    }
    EXPECT_EQ(subTypes, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list[1]["subRankList"][0]["name"], "每日排行");
    EXPECT_EQ(list[1]["subRankList"][1]["name"], "实时排行");
}

TEST_F(DataFacts, ActivityTabOrderAndVipLines) {
    const Table& act = table("DB_activity");
    std::vector<std::pair<long long, long long>> order;
    // Order first and id second, so the sort below goes by order and falls back to the id if two
    // activities had the same one.
    for (const auto& r : act.rows) order.emplace_back(act.cell(r, "order"), r[0]);
    std::sort(order.begin(), order.end());
    std::vector<long long> tabs;
    tabs.reserve(order.size());
    for (auto& o : order) tabs.push_back(o.second);
    // The ids as they stand after sorting by the order column. Activity 1 comes first with order
    // 1, activity 16 second with 2, and activities 8, 3 and 2 last with 97, 98 and 99. The order
    // in which the rows ship plays no part.
    EXPECT_EQ(tabs, (std::vector<long long>{1, 16, 17, 11, 9, 10, 18, 7, 6, 19, 15, 14, 13, 12, 5, 4, 8, 3, 2}));

    // Every privilege line names a VIP column in all sixteen level columns; VIP 0 shows lines
    // 2, 3, 4, 6, 8, 9 and 10.
    const Table& vip = table("DB_vip");
    const Table& desc = table("DB_vip_description");
    std::vector<long long> shown;
    for (long long line = 1; line <= 11; ++line) {
        // The cell holds the name of a column of DB_vip, not an amount. The allowance is found in
        // two steps: name from this table, number from the row of the VIP level.
        std::string col = desc.cell(line, "vip0");
        for (int L = 0; L < 16; ++L) EXPECT_EQ(desc.cell(line, "vip" + std::to_string(L)), col);
        // Asserted because the name is data: for an unknown column the lookup below would convert
        // a null and throw.
        ASSERT_GE(vip.col(col), 0) << col;
        long long v = vip.cell(1, col).get<long long>() - (line == 11 ? 1 : 0);
        if (v > 0) shown.push_back(line);
    }
    EXPECT_EQ(shown, (std::vector<long long>{2, 3, 4, 6, 8, 9, 10}));
    // Row 16 is VIP 15, the highest level. Its allowances of 18, 150 and 15 equal the row counts
    // of the three price tables, so each purchase it permits has a price row. Raising an allowance
    // means adding rows there, and the other way round.
    EXPECT_EQ(vip.cell(16, "energy_times"), table("DB_buy_energy").rows.size());
    EXPECT_EQ(vip.cell(16, "money_times"), table("DB_buy_money").rows.size());
    EXPECT_EQ(vip.cell(16, "dungeon_times"), table("DB_buy_dungeon").rows.size());
}

TEST_F(DataFacts, TaskChainsAndDailyTasks) {
    const Table& task = table("DB_task");
    // Last number seen per kind. A kind that has not occurred yet starts at 0, so its first task
    // has to be number 1.
    std::map<int, int> lastTaskId;
    for (const auto& r : task.rows) {
        int kind = task.cell(r, "task_type");
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 8);
        int tid = task.cell(r, "task_id");
        // Numbers go up by one within a kind, in shipped order. The kinds themselves need not
        // stand together, as each has its own counter.
        EXPECT_EQ(tid, lastTaskId[kind] + 1) << "a kind's tasks are numbered from 1";
        lastTaskId[kind] = tid;
        auto param = split(task.cell(r, "task_parameter"), '|');
        // Kinds 1, 5, 7 and 8 take one value, as "105" does, and the others two, as in "2|4". A
        // new kind has to be placed on one of the two sides.
        EXPECT_EQ(param.size(), (kind == 1 || kind == 5 || kind == 7 || kind == 8) ? 1u : 2u) << r[0];
        // For these two kinds the parameter is a stage number, for kind 1 of a normal stage and
        // for kind 5 of a hard one. The table is searched for both columns together, because a
        // number such as 101 occurs once per difficulty.
        if (kind == 1 || kind == 5) {
            long long stage = num(param[0]);
            bool found = false;
            for (const auto& s : table("DB_dungeon").rows)
                found |= table("DB_dungeon").cell(s, "smallraid_id") == stage &&
                         table("DB_dungeon").cell(s, "is_hard") == (kind == 5 ? 1 : 0);
            EXPECT_TRUE(found) << "stage " << stage;
        }
    }
    // The last normal stage of each chapter, 1 to 15. The final two digits are the stage counts
    // that CampaignIdsAndChests uses: 5, 8, 10, 10, 12, 12 and then 15.
    const char* goals[] = {"105", "208",  "310",  "410",  "512",  "612",  "715", "815",
                           "915", "1015", "1115", "1215", "1315", "1415", "1515"};
    for (long long i = 1; i <= 15; ++i) EXPECT_EQ(task.cell(i, "task_parameter"), goals[i - 1]);

    const Table& daily = table("DB_task_daily");
    int meals = 0;
    // Adds one for each row of task_type 1, the type of the three tasks whose parameter is a pair
    // of hours such as "12|14".
    for (const auto& r : daily.rows) meals += daily.cell(r, "task_type") == 1;
    EXPECT_EQ(meals, 3);
}

// ---------------------------------------------------------------------------------------------
// Cross-references: every id a cell names has its row.

enum class Ref { ItemCount, KindItemCount, Waves, Item, Career, Monster, Look, MonsterSkills, GainPath, Product };

// Names one column and the notation its cells are written in. The test picks the parser and the
// target table by ref, so a further column in a known notation needs an entry in kRefs and no
// code.
struct CrossRef {
    const char* module;
    const char* column;
    // ItemCount reads "id|amount" entries, KindItemCount "kind|id|amount", Waves groups of monster
    // ids, MonsterSkills a number or "id|level"-like pairs, and GainPath entries that begin with a
    // kind from 1 to 12. The rest read the cell as a single id.
    Ref ref;
};

// Choose the notation by the content of the column and not by its name: the vip column of
// DB_vip_box, for example, holds an item list and no level. Two columns of one table may differ,
// as reward and recharge_level of DB_activity_daily_recharge do.
const CrossRef kRefs[] = {
    {"DB_evolution", "material", Ref::ItemCount},
    {"DB_equip_evolution", "material", Ref::ItemCount},
    {"DB_item_exp", "item_id", Ref::Item},
    {"DB_box", "box_id", Ref::Item},
    {"DB_box", "item_id", Ref::Item},
    {"DB_box_random", "box_id", Ref::Item},
    {"DB_box_random", "item_id", Ref::Item},
    {"DB_item", "path", Ref::GainPath},
    {"DB_career_resouse", "attackId", Ref::MonsterSkills},
    {"DB_monster_battle", "skillid", Ref::MonsterSkills},
    {"DB_monster_battle", "resouse_id", Ref::Look},
    {"DB_dungeon", "monster_dungeon", Ref::Waves},
    {"DB_dungeon", "sweep_drop", Ref::ItemCount},
    {"DB_dungeon_normal", "monster_dungeon", Ref::Waves},
    {"DB_dungeon_special", "monster_dungeon", Ref::Waves},
    {"DB_robot", "robot_id", Ref::Waves},
    {"DB_detetion_robot", "robot_id", Ref::Waves},
    {"DB_dungeon_box", "reward", Ref::KindItemCount},
    {"DB_dungeon_drop", "item_id", Ref::Item},
    {"DB_dungeon_drop_special", "item_id", Ref::Item},
    {"DB_dungeon_drama", "half_career", Ref::Look},
    {"DB_star_track", "cost", Ref::ItemCount},
    {"DB_arena_reward", "reward", Ref::ItemCount},
    {"DB_arena_shop", "item", Ref::ItemCount},
    {"DB_detetion_reward", "reward", Ref::ItemCount},
    {"DB_detetion_reward", "reward_c", Ref::ItemCount},
    {"DB_corps_contribute", "reward", Ref::ItemCount},
    {"DB_corps_reward", "reward", Ref::ItemCount},
    {"DB_activity_arena", "reward", Ref::ItemCount},
    {"DB_activity_fightrank", "reward", Ref::ItemCount},
    {"DB_activity_level", "reward", Ref::ItemCount},
    {"DB_activity_daily_recharge", "reward", Ref::ItemCount},
    {"DB_activity_daily_recharge", "recharge_level", Ref::Product},
    {"DB_activity_total", "reward", Ref::ItemCount},
    {"DB_activity_fund", "reward", Ref::ItemCount},
    {"DB_activity_allfund", "reward", Ref::ItemCount},
    {"DB_activity_invite", "reward", Ref::ItemCount},
    {"DB_activity_invate", "reward", Ref::ItemCount},
    {"DB_seven_day", "reward", Ref::KindItemCount},
    {"DB_first_recharge", "reward", Ref::KindItemCount},
    {"DB_shop", "item_id", Ref::Item},
    {"DB_shop", "price_type", Ref::Item},
    {"DB_vip_box", "vip", Ref::ItemCount},
    {"DB_task", "task_reward", Ref::ItemCount},
    {"DB_task_daily", "task_reward", Ref::ItemCount},
};

// Callers pass either a number or a JSON cell, which converts to long long on the way in. A cell
// holding text cannot be converted and throws, so text cells go through split() and num() first.
bool has(const char* module, long long id) { return table(module).row(id) != nullptr; }

// Goes over the cells of every column in kRefs and looks up the ids found there. A dangling id is
// reported and the loop goes on, while a cell with the wrong number of fields ends the test, since
// its parts could not be read.
TEST_F(DataFacts, EveryNamedIdHasItsRow) {
    for (const auto& x : kRefs) {
        const Table& t = table(x.module);
        // Without this a misspelt column would give nulls, and the conversions below would throw
        // with no hint at the entry to blame.
        ASSERT_GE(t.col(x.column), 0) << x.module << "." << x.column;
        for (const auto& r : t.rows) {
            const json& c = t.cell(r, x.column);
            SCOPED_TRACE(std::string(x.module) + "." + x.column + " id " + r[0].dump() + " " + c.dump());
            switch (x.ref) {
                case Ref::Item: EXPECT_TRUE(has("DB_item", c)); break;
                case Ref::Career: EXPECT_TRUE(has("DB_career", c)); break;
                case Ref::Monster: EXPECT_TRUE(has("DB_monster_battle", c)); break;
                case Ref::Product: EXPECT_TRUE(has("DB_recharge", c)); break;
                // 0 stands for no look at all and needs no row.
                case Ref::Look: EXPECT_TRUE(c == 0 || has("DB_career_resouse", c)); break;
                case Ref::ItemCount: {
                    // Entries are split by '*' and their two fields by '|', so "7|6*2|1000" names
                    // items 7 and 2.
                    const std::string text = c;
                    if (text == "0") break;  // a row without a reward
                    for (const auto& e : split(text, '*')) {
                        auto f = split(e, '|');
                        ASSERT_EQ(f.size(), 2u);
                        EXPECT_TRUE(has("DB_item", num(f[0])));
                        // The "?" of reward_c stands where an amount would be and has to be tested
                        // first, because num() throws on it. An amount of 0 is allowed, as in
                        // "1010|0".
                        EXPECT_TRUE(f[1] == "?" || num(f[1]) >= 0);
                    }
                    break;
                }
                // Three fields to an entry, led by a kind that decides which table the id belongs
                // to. Unlike ItemCount, a bare "0" is not accepted here and fails the field count.
                case Ref::KindItemCount:
                    for (const auto& e : split(c.get<std::string>(), '*')) {
                        auto f = split(e, '|');
                        ASSERT_EQ(f.size(), 3u);
                        // Kind 0 is an item and kind 1 a hero: "0|1003|10" is looked up in DB_item
                        // and "1|102|1" in DB_career. Another kind makes the expression false and
                        // fails.
                        EXPECT_TRUE(f[0] == "0" ? has("DB_item", num(f[1]))
                                                : f[0] == "1" && has("DB_career", num(f[1])));
                    }
                    break;
                // Waves are split by '*' and the places in a wave by '|'. "0" is an empty place,
                // as in "95001|95002|95003|0|0|0". The robot tables use the same notation without
                // a '*', which reads as a single wave.
                case Ref::Waves:
                    for (const auto& w : split(c.get<std::string>(), '*'))
                        for (const auto& m : split(w, '|'))
                            EXPECT_TRUE(m == "0" || has("DB_monster_battle", num(m))) << m;
                    break;
                case Ref::MonsterSkills: {
                    // attackId ships as a plain number, while skillid of the monsters is a text
                    // such as "10011|1*10012|1". Both kinds of column share this case, and the
                    // number has to leave it before the cell is read as text.
                    if (c.is_number()) {
                        EXPECT_TRUE(has("DB_skill", c));
                        break;
                    }
                    for (const auto& e : split(c.get<std::string>(), '*')) {
                        auto f = split(e, '|');
                        ASSERT_EQ(f.size(), 2u);
                        // The first field is the skill. The second is required to be there but is
                        // not looked at.
                        EXPECT_TRUE(has("DB_skill", num(f[0])));
                    }
                    break;
                }
                case Ref::GainPath: {
                    const std::string text = c;
                    // The word "nil" marks an item without gain paths.
                    if (text == "nil") break;
                    for (const auto& e : split(text, '*')) {
                        auto f = split(e, '|');
                        long long kind = num(f[0]);
                        EXPECT_TRUE(kind >= 1 && kind <= 12);
                        // Kinds 1 and 2 carry a row id of DB_dungeon in the second field, kind 1 a
                        // normal stage and kind 2 a hard one, so is_hard has to be kind - 1. For
                        // an id without a row the cell is null and the comparison fails. The
                        // remaining kinds have their number checked and no more.
                        if (kind == 1 || kind == 2) {
                            ASSERT_EQ(f.size(), 2u);
                            EXPECT_EQ(table("DB_dungeon").cell(num(f[1]), "is_hard"), kind - 1);
                        }
                    }
                    break;
                }
            }
        }
    }
}

// Checks the limits of star and evo_level, then compares the number of skills with what
// DB_evolution allows at that evo_level. At the end a few id groups and one computed total are
// checked with written-out numbers.
TEST_F(DataFacts, MonstersFightWithSkillsTheirGradeAllows) {
    const Table& m = table("DB_monster_battle");
    for (const auto& r : m.rows) {
        int star = m.cell(r, "star"), evo = m.cell(r, "evo_level");
        EXPECT_TRUE(star >= 1 && star <= 5) << r[0];
        // Asserted, unlike the star check, because evo is used as a row id of DB_evolution two
        // lines on. For a grade without a row the conversion there would throw.
        ASSERT_TRUE(evo >= 1 && evo <= 15) << r[0];
        auto entries = split(m.cell(r, "skillid"), '*');
        // unlock_skill is 2 for grades 1 to 4 and 3 from grade 5 on, so a monster of grade 1 may
        // list two skills at most. Fewer are allowed.
        EXPECT_LE(entries.size(), static_cast<std::size_t>(table("DB_evolution").cell(evo, "unlock_skill").get<int>()));
    }
    // Opening battle, arena robots and the detention robots' id groups.
    for (long long id = 90001; id <= 90010; ++id) EXPECT_TRUE(has("DB_monster_battle", id)) << id;
    // Spot checks of single ids; the LL suffix gives the list the same type as the loop variable
    // and as the parameter of has().
    for (long long id : {45101LL, 50001LL, 60025LL, 61025LL, 62025LL, 63025LL, 64025LL, 60105LL, 60185LL})
        EXPECT_TRUE(has("DB_monster_battle", id)) << id;
    // Monster 10001's fight value is 532.
    const json& r = *m.row(10001);
    // For this monster the terms are 21.2 + 195 + 159 + 5 + 37.2 + 37.2 + 77.5 = 532.1, which is
    // cut down to 532. Changing a stat of monster 10001 by a little can move the result over a
    // whole number and fail the check.
    double fv = 0.1 * m.cell(r, "life").get<double>() + m.cell(r, "attr_attack").get<double>() +
                1.5 * m.cell(r, "attr_defence").get<double>() + 0.5 * m.cell(r, "attr_speed").get<double>() +
                1.2 * m.cell(r, "attr_accurate").get<double>() + 1.2 * m.cell(r, "attr_miss").get<double>() +
                2.5 * m.cell(r, "attr_crit").get<double>();
    EXPECT_EQ(static_cast<long long>(std::floor(fv)), 532);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the screens and managers that read the tables rely on, each fact named after its reader.

struct ReaderCell {
    // Same layout as GivenCell with one more field, the reader. The cell is looked up by module,
    // id and column in the same way.
    const char* module;
    long long id;
    const char* column;
    // Texts carry their own quotes, so the type of the cell is part of the check.
    const char* value;  // JSON
    // Says which screen depends on the cell. It is printed when the check fails, so whoever
    // changed the data learns what to look at.
    const char* reader;
};

const ReaderCell kReaderCells[] = {
    {"DB_exp_ranks", 3, "exp", "15", "the account level bar fills at 5, 10, 15, 29 and 35 experience"},
    {"DB_exp_ranks", 4, "exp", "29", "the account level bar fills at 5, 10, 15, 29 and 35 experience"},
    {"DB_exp_ranks", 5, "exp", "35", "the account level bar fills at 5, 10, 15, 29 and 35 experience"},
    {"DB_activity_res", 1, "name", R"("登陆奖励")", "the hub builds the login reward page under the name 登陆奖励"},
    {"DB_activity_res", 1, "panel", R"("Scripts/ui/Activitys/LoginReward")", "the hub builds the login reward page"},
    {"DB_activity_res", 1, "class", R"("loginRewardPanel")", "the hub builds the login reward page"},
    {"DB_vip_description", 7, "description", R"("可开启终极召唤功能。")",
     "the recharge screen's top-summon privilege line shows no allowance"},
    {"DB_task_daily", 1, "task_name", R"("豪华午餐")", "the task screen lists the lunch meal as 豪华午餐"},
    {"DB_task_daily", 1, "task_description", R"("每日12：00至14：00可领取120点体力")", "the task screen's lunch line"},
    {"DB_task_daily", 2, "task_name", R"("豪华晚餐")", "the task screen lists the dinner meal as 豪华晚餐"},
    {"DB_task_daily", 3, "task_name", R"("豪华夜宵")", "the task screen lists the late meal as 豪华夜宵"},
    {"DB_task_daily", 4, "task_name", R"("副本杀手")", "the task screen's daily stage task"},
    {"DB_task_daily", 4, "task_description", R"("通关任意普通副本10次")", "the task screen's daily stage task"},
    {"DB_task_daily", 5, "task_name", R"("精英副本杀手")", "the task screen's daily hard stage task"},
    {"DB_task_daily", 6, "task_name", R"("竞技达人")", "the task screen's daily arena task"},
    {"DB_task_daily", 7, "task_name", R"("技能升级")", "the task screen's daily skill task"},
    {"DB_task_daily", 8, "task_name", R"("钞票召唤")", "the task screen's daily coin summon task"},
    {"DB_task_daily", 9, "task_name", R"("钻石召唤")", "the task screen's daily diamond summon task"},
    {"DB_task_daily", 10, "task_name", R"("装备强化")", "the task screen's daily enhancement task"},
    {"DB_task_daily", 11, "task_name", R"("30元月卡福利")", "the task screen's first month card task"},
    {"DB_task_daily", 12, "task_name", R"("68元月卡福利")", "the task screen's second month card task"},
    {"DB_task_daily", 13, "task_name", R"("VIP扫荡券领取")", "the task screen's VIP sweep ticket task"},
    {"DB_task_daily", 13, "task_description", R"("VIP%d用户每天可领取扫荡券%s张")",
     "the task screen fills the VIP line"},
    {"DB_task_daily", 14, "task_name", R"("勇者试炼")", "the task screen's daily special dungeon task"},
    {"DB_task_daily", 16, "task_name", R"("钞票兑换")", "the task screen's daily coin exchange task"},
};

// Records of the hand-written list modules, by JSON pointer into the module.
struct ReaderRecord {
    const char* module;
    // Path from the root of the module, with list positions counted from 0:
    // "/NPCInfo/3/NPC_Ani/tag" is the tag of the fourth entry. Inserting an entry ahead of it
    // moves the target, and the pointer has to follow.
    const char* pointer;
    const char* value;  // JSON
    const char* reader;
};

// Positions and values need not go in step: tag 103 belongs to entry 3 of NPCInfo, and entry 2 is
// not checked. Of the three ZOrder values 10 is the highest, then -9, then -10.
const ReaderRecord kReaderRecords[] = {
    {"DB_MainSceneNPC", "/NPCInfo/0/NPC_Ani/tag", "101",
     "the home scene plays an idle animation by its entrance's tag"},
    {"DB_MainSceneNPC", "/NPCInfo/1/NPC_Ani/tag", "102",
     "the home scene plays an idle animation by its entrance's tag"},
    {"DB_MainSceneNPC", "/NPCInfo/3/NPC_Ani/tag", "103",
     "the home scene plays an idle animation by its entrance's tag"},
    {"DB_MainMenu", "/HeadMenu/0/ZOrder", "10",
     "the main menu draws the head frame above the VIP badge and name plate"},
    {"DB_MainMenu", "/HeadMenu/1/ZOrder", "-10", "the main menu draws the VIP badge beneath the head frame"},
    {"DB_MainMenu", "/HeadMenu/2/ZOrder", "-9", "the main menu draws the name plate beneath the head frame"},
};

// Takes the array by reference so that its length is deduced, which lets one function serve
// kReaderCells and kGuideCells. The checks are expectations, so a run lists all the differing
// cells, each with its reader.
template <std::size_t N>
void expectCells(const ReaderCell (&cells)[N]) {
    for (const auto& c : cells)
        EXPECT_EQ(table(c.module).cell(c.id, c.column), json::parse(c.value))
            << c.reader << " (" << c.module << " row " << c.id << " " << c.column << ")";
}

// The fixture is DataFacts under a second name, so set-up and tear-down are the same and only the
// suite name in the test output differs. Tables cached by earlier tests are used again.
TEST_F(ReadersOfTheTables, CellsHoldWhatTheirReadersRelyOn) {
    expectCells(kReaderCells);
    for (const auto& r : kReaderRecords) {
        // Read afresh for each record, since readModule keeps nothing. The modules are nested
        // lists and do not fit table().
        const json doc = readModule(r.module);
        const json::json_pointer at(r.pointer);
        // Asks for the target before it is used, so a shifted or removed entry is reported with
        // its reader and pointer. The document is const and the lookup below cannot add a missing
        // entry to it.
        ASSERT_TRUE(doc.contains(at)) << r.reader << " (" << r.module << r.pointer << ")";
        EXPECT_EQ(doc[at], json::parse(r.value)) << r.reader << " (" << r.module << r.pointer << ")";
    }
}

TEST_F(ReadersOfTheTables, TopBarPlatesCarryTheTagsItFindsThemBy) {
    // The top bar finds each plate's icon at 301 and amount label at 300, and its "+" button
    // carries the plate's own tag.
    const json plates = readModule("DB_MainMenu")["RoleDataMenu"];
    // Asserted so that an empty or missing list cannot pass by running the loop zero times.
    ASSERT_EQ(plates.size(), 3u);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const json& p = plates[i];
        // The expected tag comes from the position in the list, 200 for the first plate and 202
        // for the third, so swapping two plates fails even if their tags go with them.
        EXPECT_EQ(p["Id"], 200 + static_cast<int>(i)) << "the top bar's plates stand in the order 200, 201, 202";
        // The same two tags, 301 and 300, are expected in each plate, whereas the plate's own tag
        // differs.
        EXPECT_EQ(p["icon"]["Id"], 301) << "the top bar finds a plate's icon at tag 301";
        EXPECT_EQ(p["label"]["Id"], 300) << "the top bar finds a plate's amount label at tag 300";
        EXPECT_EQ(p["label"]["class"], 3) << "the top bar rewrites only bitmap-font amount labels";
        // Compared with the plate's own Id and not with a fixed number, so the two have to be
        // changed together.
        EXPECT_EQ(p["btn"]["Id"], p["Id"]) << "the top bar's \"+\" button carries its plate's tag";
    }
}

TEST_F(ReadersOfTheTables, TheFirstEquipmentMaterialLeadsToAStage) {
    // The equipment tutorial opens the gain paths of the weapon's first evolution material and follows
    // its first path to the story-stage screen.
    const std::string first = table("DB_equip_evolution").cell(1, "material");
    // First entry before '*', and of it the field before '|', which gives item 2001. Index 0 is
    // valid on both levels, since split() returns at least one piece.
    const long long material = num(split(split(first, '*')[0], '|')[0]);
    const auto entry = split(split(table("DB_item").cell(material, "path"), '*')[0], '|');
    // Also catches an item without gain paths: "nil" splits into one field and stops the test
    // here, before entry[1] is read.
    ASSERT_EQ(entry.size(), 2u) << "the gain-path pop-up's first row of item " << material;
    // Kind 1 is the normal stage in the gain-path notation, so another path placed in front of it
    // in the item's cell breaks the tutorial even though that path may be valid in itself.
    EXPECT_EQ(entry[0], "1") << "the gain-path pop-up's first row of item " << material << " is a normal stage";
    // Makes sure that the row exists and is a normal stage; a missing row gives null, which does
    // not equal 0.
    EXPECT_EQ(table("DB_dungeon").cell(num(entry[1]), "is_hard"), 0) << "the gain-path pop-up's stage row";
}

// Goes over the presentation rows and looks up the activity with the same id. The name is stored
// in both tables, so renaming an activity means changing it twice. The id is unwrapped with
// get<long long>() to select the lookup by id.
TEST_F(ReadersOfTheTables, LoginRewardNameMatchesItsActivity) {
    // The presentation row names its activity as the activity table does.
    for (const auto& r : table("DB_activity_res").rows)
        EXPECT_EQ(table("DB_activity_res").cell(r, "name"), table("DB_activity").cell(r[0].get<long long>(), "name"))
            << "the activity hub's tab of activity " << r[0];
}

// Tutorial steps: the screen each step is routed to, and what the screens' guide hooks do with it.
const ReaderCell kGuideCells[] = {
    {"DB_guide", 6, "guide_jump", "7", "the battle's end moves the tutorial from step 6 to step 7"},
    {"DB_guide", 7, "bg_tag", "3503", "the first guided battle ends on the victory screen at step 7"},
    {"DB_guide", 7, "bg_class", R"("winLayer")", "the first guided battle ends on the victory screen at step 7"},
    {"DB_guide", 7, "widget_tag", "101", "the victory screen points step 7 at its continue button"},
    {"DB_guide", 7, "for_record", "10", "a player who leaves after the first battle resumes at step 10"},
    {"DB_guide", 7, "guide_jump", "12", "the victory screen's tap at step 7 leads to step 12"},
    {"DB_guide", 12, "bg_tag", "200", "step 12 is a step of the home scene"},
    {"DB_guide", 13, "bg_tag", "1011", "step 13 points at the chest of the story-stage screen"},
    {"DB_guide", 13, "widget_tag", "100", "step 13 points at the chest of the story-stage screen"},
    {"DB_guide", 14, "bg_tag", "3698", "the reward dialog shows step 14"},
    {"DB_guide", 14, "bg_class", R"("confirmItemDialog")", "the reward dialog shows step 14"},
    {"DB_guide", 14, "widget_tag", "100", "the reward dialog highlights its confirm button at step 14"},
    {"DB_guide", 14, "for_record", "20", "a player who leaves after the chest resumes at step 20"},
    {"DB_guide", 14, "guide_jump", "15", "confirming the reward dialog moves the tutorial to step 15"},
    {"DB_guide", 15, "bg_tag", "200", "step 15 is a step of the home scene"},
    {"DB_guide", 20, "bg_tag", "206", "step 20 points at the main menu's team configuration button"},
    {"DB_guide", 20, "widget_tag", "507", "step 20 points at the main menu's team configuration button"},
    {"DB_guide", 21, "bg_tag", "0", "team configuration guides step 21 itself, not through its layer id"},
    {"DB_guide", 151, "bg_tag", "1010", "the chapter map scrolls to the highest open chapter at step 151"},
    {"DB_guide", 300, "bg_tag", "3605", "the profile card shows its first-opening steps 300 and 301"},
    {"DB_guide", 301, "bg_tag", "3605", "the profile card shows its first-opening steps 300 and 301"},
};

// The steps each guide hook acts on, and the layer id the hook's screen stands at.
struct HookSteps {
    // Who acts on the steps, worded so that it reads on into "acts on step n" in the failure
    // message.
    const char* reader;
    // The bg_tag value that the listed steps have to carry.
    long long screen;
    // Ids of DB_guide rows. They need not be contiguous, since the steps of one screen are
    // scattered over the tutorial.
    std::vector<long long> steps;
};

// A step row has a single bg_tag, so a step can stand under one screen only; listing it under two
// would fail for one of them. Step 21 is left out of team configuration's list, because its bg_tag
// is 0 and it is checked in kGuideCells instead.
const HookSteps kHookSteps[] = {
    {"the home scene's guide hook", 200, {1,   2,   3,   10,  12,  15,  30,  40,  41,  57,  60,  90,
                                          110, 120, 124, 150, 187, 191, 200, 208, 210, 226, 230, 262}},
    {"the main menu's guide hook", 206, {20, 50, 61, 80, 100, 140, 170, 180, 188, 222, 240, 250}},
    {"the top bar's guide hook", 3000, {11, 16, 44, 64, 84, 94, 104, 125, 182, 186, 190, 221, 225, 255, 259, 261}},
    {"the victory screen's guide hook", 3503, {7, 24, 28, 37, 56, 66, 93, 113, 207, 220, 233}},
    {"the reward dialog's guide hook", 3698, {14}},
    {"the chapter map's guide hook", 1010, {151, 201}},
    {"the story-stage screen's guide hook", 1011, {5, 6, 13, 32, 92, 112, 122, 152, 203, 204, 205, 206, 254, 257}},
    {"team configuration's guide hook", 1052, {22, 51, 52, 215, 216, 217, 218, 219}},
    {"the hero screen's guide hook", 1001, {62, 63, 81, 82, 83, 101, 102, 103, 223, 224, 310}},
    {"the equipment screen's guide hook", 1003, {181, 185, 251, 252, 260, 320, 321}},
    {"the hero atlas's guide hook", 1004, {141}},
    {"the friends screen's guide hook", 1005, {121}},
    {"the mode hub's guide hook", 1012, {211, 212, 231}},
    {"the special dungeon screen's guide hook", 1013, {213}},
    {"the special stage choice's guide hook", 1014, {214}},
    {"the sweep result's guide hook", 1015, {258}},
    {"the arena screen's guide hook", 1020, {232, 234, 235, 236, 237}},
    {"the summon screen's guide hook", 1030, {42, 43}},
    {"the task screen's guide hook", 1053, {171, 172, 173, 189, 241, 242, 243}},
    {"the gain-path pop-up's guide hook", 3603, {253}},
    {"the profile card's guide hook", 3605, {300, 301}},
    {"the currency exchange pop-up's guide hook", 3606, {183, 184, 256}},
};

// Checks the link between steps and screens from both sides: the listed steps must exist and carry
// the screen's tag, and for the victory screen the rows with its tag must in turn point at the
// right button.
TEST_F(ReadersOfTheTables, TutorialStepsStandWhereTheirScreensLookForThem) {
    expectCells(kGuideCells);

    const Table& guide = table("DB_guide");
    for (const auto& h : kHookSteps)
        for (long long step : h.steps) {
            // Asserted so that a deleted step is reported as missing and not as one with a wrong
            // tag.
            ASSERT_NE(guide.row(step), nullptr) << h.reader << " acts on step " << step;
            EXPECT_EQ(guide.cell(step, "bg_tag"), h.screen) << h.reader << " acts on step " << step;
        }
    // The victory screen answers only a tap on its continue button.
    for (const auto& r : guide.rows) {
        // Starts from the data and not from kHookSteps, so a step newly given to layer 3503 is
        // covered as soon as it is in the table.
        if (guide.cell(r, "bg_tag") == 3503) {
            EXPECT_EQ(guide.cell(r, "widget_tag"), 101) << "the victory screen taps only tag 101, step " << r[0];
        }
    }
    // The profile card points its steps at its own buttons.
    for (long long step : {300, 301})
        EXPECT_TRUE(std::set<long long>({1, 2, 3}).count(guide.cell(step, "widget_tag")))
            << "the profile card's step " << step;
}

// Follows guide_jump from the steps at which a hook makes the tutorial jump, and asks that the
// target is a row of DB_guide. Which row it is stays open here; for a few steps kGuideCells names
// it, as for 6 to 7, 7 to 12 and 14 to 15.
TEST_F(ReadersOfTheTables, TutorialJumpsLeadToAStep) {
    // Hooks that jump: the battle's end, the victory screen, the top bar's closing steps, the
    // reward dialog and the team configuration's save.
    const Table& guide = table("DB_guide");
    // A subset of the steps in kHookSteps, namely those whose hook reads guide_jump. A step that
    // starts to jump has to be added here to be checked.
    const std::pair<const char*, std::vector<long long>> jumping[] = {
        {"the battle's end", {6, 32, 92, 112, 206, 219}},
        {"the victory screen's guide tap", {7, 24, 28, 66, 93, 113, 207, 220, 233}},
        {"the top bar's closing guide steps", {11, 16, 44, 64, 84, 94, 104, 125, 186, 190, 221, 225, 259, 261}},
        {"the reward dialog's guide tap", {14}},
        {"team configuration's guided save", {22, 52}},
    };
    for (const auto& [reader, steps] : jumping)
        for (long long step : steps) {
            const json& jump = guide.cell(step, "guide_jump");
            // Has to come before get<long long>() on the next line. A null from a missing step or
            // column stops the test here with the reader and step named.
            ASSERT_TRUE(jump.is_number_integer()) << reader << " at step " << step;
            EXPECT_NE(guide.row(jump.get<long long>()), nullptr)
                << reader << " at step " << step << " jumps to " << jump;
        }
    // Every first step of a function's tutorial is a step.
    for (const auto& r : table("DB_unlock").rows) {
        // A guide_id_start of 0 means that the function has no tutorial, so there is no step to
        // look up.
        long long start = table("DB_unlock").cell(r, "guide_id_start");
        if (start) {
            EXPECT_NE(guide.row(start), nullptr) << "the unlock pop-up makes step " << start << " current";
        }
    }
}
