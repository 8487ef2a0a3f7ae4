// Access to each configuration-table module by its name. Every module is a namespace named like the
// module (DB_career, DB_unlock, DB_ResInfo, ...); its functions load the module on first use:
//
//   auto row = DB_career::getDataById(101);          // tables::RowPtr, nullptr when no row
//   int star = (*row)[DB_career::col::init_star].integer();
//   auto heads = DB_head::getArrDataByField(DB_head::col::career_id, 107);
//   auto rec = DB_ResInfo::getResInfoWithId(2);       // shared_ptr<const tables::ResInfoRecord>, nullptr
//
// load() loads explicitly (the managers call it at their load moments); module() is the module object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/data/Cell.h"
#include "game/data/ConfigTable.h"
#include "game/data/ConfigTableRow.h"
#include "game/data/ListModule.h"
#include "game/data/tableColumns.h"

// The 75 generated tables.
// clang-format off
#define TABLES_GENERATED_MODULES(X) \
    X(DB_AnimationList)             \
    X(DB_Fellow)                    \
    X(DB_activity)                  \
    X(DB_activity_allfund)          \
    X(DB_activity_arena)            \
    X(DB_activity_daily_recharge)   \
    X(DB_activity_fightrank)        \
    X(DB_activity_fund)             \
    X(DB_activity_invate)           \
    X(DB_activity_invite)           \
    X(DB_activity_level)            \
    X(DB_activity_res)              \
    X(DB_activity_total)            \
    X(DB_arena_reward)              \
    X(DB_arena_shop)                \
    X(DB_box)                       \
    X(DB_box_random)                \
    X(DB_buff)                      \
    X(DB_buy_dungeon)               \
    X(DB_buy_energy)                \
    X(DB_buy_money)                 \
    X(DB_career)                    \
    X(DB_career_resouse)            \
    X(DB_cheer_unlock)              \
    X(DB_corps_contribute)          \
    X(DB_corps_head)                \
    X(DB_corps_level)               \
    X(DB_corps_privilege)           \
    X(DB_corps_reward)              \
    X(DB_detetion_level)            \
    X(DB_detetion_money)            \
    X(DB_detetion_reward)           \
    X(DB_detetion_robot)            \
    X(DB_draw)                      \
    X(DB_dungeon)                   \
    X(DB_dungeon_box)               \
    X(DB_dungeon_drama)             \
    X(DB_dungeon_drop)              \
    X(DB_dungeon_drop_special)      \
    X(DB_dungeon_normal)            \
    X(DB_dungeon_resouse)           \
    X(DB_dungeon_special)           \
    X(DB_dungeon_special_total)     \
    X(DB_dungeon_specoal_res)       \
    X(DB_equip_evolution)           \
    X(DB_equip_strengthen)          \
    X(DB_equip_strengthen_cost)     \
    X(DB_evolution)                 \
    X(DB_exp_career)                \
    X(DB_exp_ranks)                 \
    X(DB_fate)                      \
    X(DB_first_recharge)            \
    X(DB_guide)                     \
    X(DB_head)                      \
    X(DB_item)                      \
    X(DB_item_exp)                  \
    X(DB_mail_config)               \
    X(DB_monster_battle)            \
    X(DB_month_card)                \
    X(DB_recharge)                  \
    X(DB_rising_star)               \
    X(DB_robot)                     \
    X(DB_seven_day)                 \
    X(DB_shop)                      \
    X(DB_skill)                     \
    X(DB_skill_cost)                \
    X(DB_star_track)                \
    X(DB_story)                     \
    X(DB_task)                      \
    X(DB_task_daily)                \
    X(DB_thirty_day)                \
    X(DB_unlock)                    \
    X(DB_vip)                       \
    X(DB_vip_box)                   \
    X(DB_vip_description)
// clang-format on

// The declarations of one generated table's namespace.
#define TABLES_DECLARE_GENERATED(NAME)                                                                 \
    namespace NAME {                                                                                   \
    ::tables::ConfigTable& module();                                                                   \
    inline bool load() { return module().load(); }                                                     \
    inline ::tables::RowPtr getDataById(const ::tables::Cell& id) { return module().getDataById(id); } \
    inline ::tables::RowList getArrDataByField(const Column& column, const ::tables::Cell& value) {    \
        return module().getArrDataByField(column, value);                                              \
    }                                                                                                  \
    inline std::size_t getdatalen() { return module().getdatalen(); }                                  \
    inline void release() { module().release(); }                                                      \
    }

TABLES_GENERATED_MODULES(TABLES_DECLARE_GENERATED)

// The hand-written list modules. Key getters take a number or a text (tables::Cell) and follow their
// module's match rule; position getters count from 1 and give none outside 1..count.

// Sprite sheets per scene type; Id is kept as text, so 2 and "2" find the same record.
namespace DB_ResInfo {
::tables::ListModuleOf<::tables::ResInfoDoc>& module();
inline bool load() { return module().load(); }
std::shared_ptr<const ::tables::ResInfoRecord> getResInfoWithId(const ::tables::Cell& sceneType);
}  // namespace DB_ResInfo

// Layout lists of the main menu and the top bar.
namespace DB_MainMenu {
::tables::ListModuleOf<::tables::MainMenuDoc>& module();
inline bool load() { return module().load(); }
std::size_t getHeadMenuLength();
std::shared_ptr<const ::tables::MenuRecord> getHeadMenuWithIdx(std::int64_t i);
std::size_t getRoleDataMenuLength();
std::shared_ptr<const ::tables::MenuRecord> getRoleDataMenuWithIdx(std::int64_t i);
std::size_t getTopFunctionMenuLength();
std::shared_ptr<const ::tables::MenuRecord> getTopFunctionMenuWithIdx(std::int64_t i);
std::size_t getMainMenuDataLength();
std::shared_ptr<const ::tables::MenuRecord> getMainMenuDataWithIdx(std::int64_t i);
}  // namespace DB_MainMenu

// Entrances of the home scene; Id and Tag are numbers, so a text argument finds nothing.
namespace DB_MainSceneNPC {
::tables::ListModuleOf<::tables::MainSceneNPCDoc>& module();
inline bool load() { return module().load(); }
std::size_t getNPCInfoLength();
std::shared_ptr<const ::tables::NPCRecord> getNPCInfoWithIdx(std::int64_t i);
std::shared_ptr<const ::tables::NPCRecord> getNPCInfoWithId(const ::tables::Cell& id);
std::shared_ptr<const ::tables::NPCRecord> getNPCInfoWithTag(const ::tables::Cell& tag);
}  // namespace DB_MainSceneNPC

// Home backgrounds; nothing reads them.
namespace DB_HomeConfig {
::tables::ListModuleOf<::tables::HomeConfigDoc>& module();
inline bool load() { return module().load(); }
}  // namespace DB_HomeConfig

// Battlefield backgrounds by numeric Id.
namespace DB_BGConfig {
::tables::ListModuleOf<::tables::BGConfigDoc>& module();
inline bool load() { return module().load(); }
std::shared_ptr<const ::tables::BGRecord> getBGDataWithId(const ::tables::Cell& id);
}  // namespace DB_BGConfig

// Plain-attack presentations by their text attackId (a number or its text finds the record).
namespace DB_attackShowEffect {
::tables::ListModuleOf<::tables::AttackShowDoc>& module();
inline bool load() { return module().load(); }
std::shared_ptr<const ::tables::AttackShowRecord> getDataById(const ::tables::Cell& attackId);
}  // namespace DB_attackShowEffect

// Skill presentations by their text skillId (a number or its text finds the record).
namespace DB_skillShowEffect {
::tables::ListModuleOf<::tables::SkillShowDoc>& module();
inline bool load() { return module().load(); }
std::shared_ptr<const ::tables::SkillShowRecord> getDataById(const ::tables::Cell& skillId);
}  // namespace DB_skillShowEffect

// Weapon kinds; nothing reads them.
namespace DB_ActionList {
::tables::ListModuleOf<::tables::ActionListDoc>& module();
inline bool load() { return module().load(); }
}  // namespace DB_ActionList

// The opening cut-scene's pictures and texts.
namespace DB_drama {
::tables::ListModuleOf<::tables::DramaDoc>& module();
inline bool load() { return module().load(); }
std::size_t getDramaCount();
std::size_t getDramaTextCount();
std::shared_ptr<const ::tables::DramaInfoRecord> getDramaInfoWithId(std::int64_t i);
std::shared_ptr<const ::tables::DramaTextRecord> getDramaTextWithId(std::int64_t i);
}  // namespace DB_drama

// The leaderboard menu, loaded from "Scripts/data/DB_rank".
namespace DB_rankList {
::tables::ListModuleOf<::tables::RankListDoc>& module();
inline bool load() { return module().load(); }
// Category record by position.
std::shared_ptr<const ::tables::RankRecord> getDataById(std::int64_t i);
std::size_t getTotalRankCount();
// showMyRank of the category's sub-ranking of that subType; false when there is none.
bool getShowMyRankByTypes(std::int64_t category, std::int64_t subType);
}  // namespace DB_rankList
