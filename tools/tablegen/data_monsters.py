"""Generates the monster table and fixes which monsters stand in which stage.

Id groups: 10001 upward and 95001..95020 the story stages (chapter 1 also uses the 95xxx ids),
20001..20003 the old chapter layout, 45101 upward the special dungeons, 50001..50177 the arena
robots, 60000 + kind * 1000 + m and 60080 / 60160 + m (m = level - 5) the detention-house robots,
90001..90010 the opening battle. The campaign layout (stages per chapter and difficulty) lives here
because the stage waves and the monster levels are generated together.
"""

from data_common import write_table
from data_heroes import HERO_IDS, HERO_NAME, HERO_TYPE, MONSTER_LOOKS, MONSTER_LOOK_NAME, \
    MONSTER_LOOK_TYPE, MONSTER_SKILL, skill_id

NORMAL_STAGES = {1: 5, 2: 8, 3: 10, 4: 10, 5: 12, 6: 12, **{c: 15 for c in range(7, 16)}}
HARD_STAGES = {1: 6, 2: 8, 3: 10, 4: 10, 5: 12, 6: 12, **{c: 15 for c in range(7, 16)}}


def campaign():
    """(is_hard, chapter, stage number) in DB_dungeon row order: every normal stage, then every hard one."""
    out = []
    for hard, table in ((0, NORMAL_STAGES), (1, HARD_STAGES)):
        for c in range(1, 16):
            out += [(hard, c, n) for n in range(1, table[c] + 1)]
    return out


STORY_FIRST, STORY_LAST = 10001, 14254
CH1_FIRST, CH1_LAST = 95001, 95020
SPECIAL_IDS = [45000 + c * 100 + k for c in (1, 2, 3) for k in range(1, 10)] + \
              [45000 + c * 100 + k for c in (4, 5) for k in range(1, 11)]
# The single monster of each special difficulty, by special chapter id.
SPECIAL_WAVE = {101: [45101, 45103, 45104, 45105, 45107, 45108, 45109],
                102: [45201, 45203, 45204, 45205, 45207, 45208, 45209],
                103: [45301, 45303, 45304, 45305, 45307, 45308, 45309],
                104: [45402, 45404, 45406, 45408, 45410],
                105: [45502, 45504, 45506, 45508, 45510]}
ARENA_IDS = list(range(50001, 50178))
OPENING_IDS = list(range(90001, 90011))
OLD_LAYOUT_IDS = [20001, 20002, 20003]


def detention_team(level, floor):
    m = level - 5
    return [60000 + m, 61000 + m, 62000 + m, 63000 + m, 64000 + m, 60000 + 80 * floor + m]


DETENTION_LEVEL = {i: lv for lv in range(30, 81) for f in (1, 2) for i in detention_team(lv, f)}
DETENTION_IDS = sorted(DETENTION_LEVEL)


def waves_of(ids, count):
    """Splits distinct ids over count waves of six slots (0 for empty) as evenly as possible."""
    waves, start = [], 0
    for w in range(count):
        size = len(ids) // count + (1 if w < len(ids) % count else 0)
        chunk = ids[start:start + size]
        start += size
        waves.append("|".join(str(i) for i in chunk + [0] * (6 - len(chunk))))
    return "*".join(waves)


def stage_level(hard, c, n):
    return min(80, max(1, 5 * (c - 1) + n // 2 + (5 if hard else 0)))


def stage_waves():
    """{(is_hard, chapter, stage): MonsterWaveList text} and {monster id: level} of the story monsters."""
    fixed = {  # normal chapters 1 and 2 open with the monsters shipped first
        (0, 1, 1): [10001, 10002], (0, 1, 2): [10003, 10004], (0, 1, 3): [95001, 95002, 95003],
        (0, 1, 4): [10005, 10006], (0, 1, 5): [10007, 10008, 10009], (0, 2, 1): [10010, 10011],
        (0, 2, 2): [10012, 10013, 10014],
    }
    waves, level = {}, {}
    for key, ids in fixed.items():
        waves[key] = waves_of(ids, 1)
    ch1 = list(range(95004, CH1_LAST + 1))
    for n in range(1, 7):
        ids = ch1[3 * (n - 1):3 * n]
        waves[(1, 1, n)] = waves_of(ids, 2)
        for i in ids:
            level[i] = stage_level(1, 1, n)
    for i in (95001, 95002, 95003):
        level[i] = 2
    nxt = 10015
    for n in range(3, 9):
        ids = list(range(nxt, nxt + 3))
        nxt += 3
        waves[(0, 2, n)] = waves_of(ids, 1)
        for i in ids:
            level[i] = stage_level(0, 2, n)
    rest = [s for s in campaign() if s not in waves]
    pool = STORY_LAST - nxt + 1
    base, extra = divmod(pool, len(rest))
    for k, (hard, c, n) in enumerate(rest):
        d = base + (1 if k < extra else 0)
        ids = list(range(nxt, nxt + d))
        nxt += d
        count = 2 if (not hard and c <= 6) else 3
        waves[(hard, c, n)] = waves_of(ids, count)
        for i in ids:
            level[i] = stage_level(hard, c, n)
    assert nxt == STORY_LAST + 1
    return waves, level


MONSTER_KEYS = ["id", "careertype", "name", "transformskillid", "life", "attr_attack", "attr_defence",
                "attr_speed", "attr_accurate", "attr_miss", "attr_crit", "skillid", "resouse_id", "is_boss",
                "star", "evo_level", "level", "describe"]


def fixed_rows():
    a1 = (212, 195, 106, 10, 31, 31, 31)
    a2 = (332, 229, 123, 11, 31, 31, 31)
    a4 = (375, 263, 140, 12, 31, 31, 31)
    roster = [  # id, careertype, attributes, skillid, look, level
        (10001, 2, a1, "20001|1", 501, 1), (10002, 2, a1, "20001|1", 501, 1),
        (10003, 1, a2, "10011|1*10012|1", 102, 2), (10004, 1, a2, "20041|1", 505, 2),
        (10005, 1, a2, "10011|1*10012|1", 102, 3), (10006, 2, a2, "20001|1", 501, 3),
        (10007, 2, a4, "20001|1", 501, 4), (10008, 1, a4, "20041|1", 505, 4),
        (10009, 2, a4, "20001|1", 501, 4), (10010, 1, a4, "20041|1", 505, 5),
        (10011, 2, a4, "20001|1", 501, 5), (10012, 1, a4, "10041|1*10042|1", 105, 5),
        (10013, 1, a4, "20041|1", 505, 5), (10014, 2, a4, "20001|1", 501, 5),
    ]
    rows = []
    for mid, ct, attrs, skills, look, lv in roster:
        rows.append([mid, ct, look_name(look), 0, *attrs, skills, look, 0, 1, 1, lv, describe(look)])
    return rows


def look_name(look):
    return HERO_NAME.get(look) or MONSTER_LOOK_NAME[look]


def describe(look):
    return "来自敌方阵营的伙伴||不可轻视" if look in HERO_NAME else "潜伏在暗处的怪物||攻击凶猛"


def monster_row(mid, lv, look, boss=0):
    star = min(5, 1 + lv // 20)
    evo = min(15, max(1, lv // 5))
    skill_lv = max(1, lv)
    if look in HERO_NAME:
        count = 3 if evo >= 5 else 2
        skills = "*".join(f"{skill_id(look, p)}|{skill_lv}" for p in range(1, count + 1))
        ct = HERO_TYPE[look]
    else:
        skills = f"{MONSTER_SKILL[look]}|{skill_lv}"
        ct = MONSTER_LOOK_TYPE[look]
    life = round(212 * lv ** 1.45) * (2 if boss else 1)
    return [mid, ct, look_name(look), 0, life, 195 * lv, 106 * lv, 10 + lv // 2, 31 + lv, 31 + lv, 31 + lv,
            skills, look, boss, star, evo, lv, describe(look)]


def monster_rows():
    waves, level = stage_waves()
    rows = fixed_rows()
    for mid in list(range(10015, STORY_LAST + 1)) + list(range(CH1_FIRST, CH1_LAST + 1)):
        look = HERO_IDS[mid % len(HERO_IDS)] if mid % 7 == 0 else MONSTER_LOOKS[mid % len(MONSTER_LOOKS)]
        rows.append(monster_row(mid, level[mid], look))
    for k, mid in enumerate(OLD_LAYOUT_IDS):
        rows.append(monster_row(mid, k + 1, (501, 502, 503)[k]))
    special_level = {}
    for chapter, ids in SPECIAL_WAVE.items():
        limits = [10, 20, 30, 40, 50, 60, 70] if chapter <= 103 else [15, 30, 45, 60, 75]
        for mid, lim in zip(ids, limits):
            special_level[mid] = lim + 5
    for mid in SPECIAL_IDS:
        lv = special_level.get(mid) or special_level.get(mid + 1) or special_level.get(mid - 1)
        rows.append(monster_row(mid, min(80, lv), MONSTER_LOOKS[mid % len(MONSTER_LOOKS)], boss=1))
    for mid in ARENA_IDS:
        band = min(29, (mid - 50001) // 6 + 1) if mid < 50175 else 30
        rows.append(monster_row(mid, 38 - (band - 1), HERO_IDS[mid % len(HERO_IDS)]))
    for mid in DETENTION_IDS:
        rows.append(monster_row(mid, DETENTION_LEVEL[mid], HERO_IDS[mid % len(HERO_IDS)]))
    for k, mid in enumerate(OPENING_IDS):
        rows.append(monster_row(mid, 40, HERO_IDS[(k * 3) % len(HERO_IDS)] if k < 5
                                else MONSTER_LOOKS[k % len(MONSTER_LOOKS)]))
    rows.sort(key=lambda r: r[0])
    return rows, waves


MONSTER_ROWS, STAGE_WAVES = monster_rows()
MONSTER_IDS = {r[0] for r in MONSTER_ROWS}


def main():
    if len(MONSTER_ROWS) != 4868:
        raise ValueError(f"monster table has {len(MONSTER_ROWS)} rows")
    write_table("DB_monster_battle", MONSTER_KEYS, MONSTER_ROWS)


if __name__ == "__main__":
    main()
