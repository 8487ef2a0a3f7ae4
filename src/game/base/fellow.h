// fellow: one hero (a DB_career row) with its development state: level and experience, star grade,
// evolution grade, skills, six equipment slots, the owner's star-mark track level and its fate bonuses.
// The fields are the class's public contract: the player model, the attribute pipeline, the battle and
// the screens read them directly. The class answers readiness questions and builds gain lists; it
// sends nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/equipment.h"
#include "game/base/heroTypes.h"
#include "game/data/Cell.h"
#include "game/data/ConfigTableRow.h"

// One learned skill: its position in the career's skill_positon list, its level and its id, the text
// found at that position (the number 0 when the position lies beyond the list).
struct SkillRecord {
    int pos = 0;
    int level = 0;
    tables::Cell id;
};

class fellow {
public:
    // Builds a hero from its career row and resource row (both required; see make).
    fellow(tables::RowPtr careerRow, tables::RowPtr resouseRow);

    // The hero of that career: new with its DB_career row and the DB_career_resouse row of its
    // resouse_id; null when either row is missing.
    static std::shared_ptr<fellow> make(std::int64_t careerId);

    std::int64_t fellowId = 0;
    int level = 0;
    std::int64_t exp = 0;
    int starLevel = 0;
    int evoLevel = 0;
    int dungeonStar = 0;
    tables::RowPtr roleData;
    tables::RowPtr resouseData;
    std::map<int, std::shared_ptr<::equipment>> equipment;  // slot 1..6
    std::vector<SkillRecord> skillList;
    AttrValues baseAttr{};
    AttrValues attrPrmArr{};
    FateBonusList encourageList;
    int levelGap = 0;
    std::int64_t nLastExp = 0;
    // Own heroes are capped at the local account's level; another player's hero, built for display or
    // battle, is not.
    bool cappedByAccount = true;
    std::vector<tables::Cell> skillIdList;

    void initFellowInfo(tables::RowPtr careerRow, tables::RowPtr resouseRow);
    const tables::RowPtr& getRoleData() const { return roleData; }

    void setLevel(int lv) { level = lv; }
    void setFellowId(std::int64_t id) { fellowId = id; }
    std::int64_t getFellowId() const { return fellowId; }
    std::int64_t getCareerId() const { return fellowId; }
    void setStarLevel(int star) { starLevel = star; }
    int getStarLevel() const { return starLevel; }
    void setEvoLevel(int grade, bool unlockSkill);
    int getEvoLevel() const { return evoLevel; }
    void setDungeonStar(int track) { dungeonStar = track; }
    int getDungeonStar() const { return dungeonStar; }

    // Raises the level to the level of that experience; never lowers it.
    void countLevelUp(std::int64_t experience);
    // Stores the experience, capped at the account level's row for an own hero, then countLevelUp.
    void setExp(std::int64_t experience);
    void modifyExp(std::int64_t delta);
    std::int64_t getExp() const { return exp; }
    // levelGap and nLastExp of the last modifyExp.
    std::pair<int, std::int64_t> getLevelGap() const { return {levelGap, nLastExp}; }

    struct EquipRow {
        int slot = 0;
        int enhanceLevel = 0;
        int evoLevel = 0;
    };
    void initFellowEquip(const std::vector<EquipRow>& rows);
    std::shared_ptr<::equipment> getEquipmentByPos(int slot) const;
    void addEquipmentWithPos(int slot, int enhanceLevel, int evoLevel);
    void removeEquipmentWithPos(int slot);

    struct SkillRow {
        int pos = 0;
        int level = 0;
    };
    void initSkillList(const std::vector<SkillRow>& rows);
    void addSkill(int pos, int lv);
    bool checkSkillIsUnlock(const tables::Cell& skillId) const;
    SkillRecord* getSkillDataBySkillId(const tables::Cell& skillId);
    // The learned skill at that position of the career's list, whatever its place in skillList.
    SkillRecord* getSkillDataByPos(int pos);
    bool checkSkillIsAllOpen() const { return skillList.size() >= 3; }
    // The career's skill ids by position (the pieces of skill_positon, read once from the career row).
    const std::vector<tables::Cell>& skillIds() const { return skillIdList; }

    tables::RowPtr getStarData(int star) const;
    // The skill id the next evolution would unlock, as a number; 0 when none.
    std::int64_t getUnlockSkillByEvoLevel(int grade) const;

    bool canEvolution() const;
    bool canRisingStar() const;
    bool canEquipEvolution() const;
    bool canLevelUp() const;

    // Gain lists of one step; none when a needed row is missing. Each is also kept as the class's
    // current gain list until releaseWaveTxtTable.
    std::optional<AttrGainList> risingStarAttrImprove();
    std::optional<AttrGainList> levelUpAttrImprove(int previousLevel);
    std::optional<AttrGainList> evolutionAttrImprove();
    static void releaseWaveTxtTable();
    static const std::optional<AttrGainList>& currentGainList();

    const FateBonusList& getEncourageList() const { return encourageList; }
    void setEncourageList(const FateBonusList& list) { encourageList = list; }
    // The ratio of attribute code c (1..7); 0 outside.
    double ratio(int code) const { return code >= 1 && code <= 7 ? attrPrmArr[std::size_t(code - 1)] : 0.0; }
};

using FellowPtr = std::shared_ptr<fellow>;

// The material test shared by hero and equipment evolution: every entry of an ItemCountList cell is
// in the bag with at least its count (an entry of count 0 still needs the item present).
bool materialsInBag(const tables::Cell& materialCell);
