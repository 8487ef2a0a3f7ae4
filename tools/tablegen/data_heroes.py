"""Generates the hero tables: roster, looks, level curves, star and evolution grades, cheer slots,
skills, skill costs and fate bonds."""

from fractions import Fraction

from data_common import (cn_digits, cn_number, fill_curve, items, round_half_up, strictly_rising,
                         write_table)

# Career ids 101..134 without 115, 119 and 120; the first 19 are the monster faction (1), the last 12
# the investigators (2).
HERO_IDS = [i for i in range(101, 135) if i not in (115, 119, 120)]
HERO_TYPE = {h: (1 if k < 19 else 2) for k, h in enumerate(HERO_IDS)}
HERO_NAME = {h: "伙伴" + cn_digits(h) for h in HERO_IDS}

# Monster looks 501..512; look 500 + k plays monster skill 20001 + 10 (k - 1).
MONSTER_LOOKS = list(range(501, 513))
MONSTER_LOOK_TYPE = {m: (2 if m <= 504 else 1) for m in MONSTER_LOOKS}
MONSTER_SKILL = {m: 20001 + 10 * (m - 501) for m in MONSTER_LOOKS}
MONSTER_SKILLS = [MONSTER_SKILL[m] for m in MONSTER_LOOKS]
MONSTER_LOOK_NAME = {m: "怪物" + cn_digits(m) for m in MONSTER_LOOKS}


def skill_id(career, pos):
    return 10000 + 10 * (career - 101) + pos


def init_star(h):
    return (1, 2, 3)[(h * 7) % 3]


def career_rows():
    rows = []
    n = len(HERO_IDS)
    for k, h in enumerate(HERO_IDS):
        star = init_star(h)
        # Factors spread over their stated ranges; hit is 1000 except in four rows.
        hp = 700 + (1820 - 700) * ((k * 11) % n) // (n - 1)
        atk = 750 + (1250 - 750) * ((k * 5 + 3) % n) // (n - 1)
        df = 880 + (1200 - 880) * ((k * 7 + 1) % n) // (n - 1)
        spd = 680 + (1300 - 680) * ((k * 13 + 2) % n) // (n - 1)
        hit = {4: 1100, 11: 1200, 20: 1050, 27: 1150}.get(k, 1000)
        miss = 500 + (1500 - 500) * ((k * 17 + 4) % n) // (n - 1)
        crit = 500 + (1500 - 500) * ((k * 19 + 5) % n) // (n - 1)
        if h == 101:
            atk = 1175
        rows.append([h, HERO_TYPE[h], HERO_NAME[h], h, star, h,
                     "|".join(str(skill_id(h, p)) for p in (1, 2, 3)),
                     120 - round(k * 115 / 30), {1: 7, 2: 15, 3: 35}[star],
                     hp, atk, df, spd, hit, miss, crit])
    return rows


CAREER_KEYS = ["id", "careertype", "name", "resouse_id", "init_star", "material_id", "skill_positon",
               "position", "change", "hp_prm", "atk_prm", "def_prm", "speed_prm", "hit_prm",
               "miss_prm", "crit_prm"]

RES_KEYS = ["id", "name", "name_path", "icon_path", "change_icon_path", "icon_character_path",
            "change_icon_character_path", "res_png_path", "res_tpng_path", "death_icon_path",
            "death_icon_ani_id", "sound_attack", "sound_skill1", "sound_eat", "after_change",
            "res_json_path", "res_atlas_path", "res_tjson_path", "res_tatlas_path", "move_speed",
            "attackId", "transAttackId", "normalOffsetX", "normalOffsetY", "transOffsetX",
            "transOffsetY", "lifeOffsetX", "lifeOffsetY", "translifeOffsetX", "translifeOffsetY",
            "half_career", "change_half_career"]


def resouse_rows():
    rows = []
    for h in HERO_IDS:
        d, t = f"Ani/Role/role{h}/", f"Ani/Role/role{h}t/"
        rows.append([h, HERO_NAME[h], f"name_{h}.png", f"head_{h}_01.png", f"head_{h}_02.png",
                     f"card_{h}.png", f"card_{h}_t.png", f"{d}role{h}.png", f"{t}role{h}t.png",
                     "zd_hzx.png", 1012, f"attack_{h}.mp3", f"skill_{h}.mp3", f"eat_{h}.mp3",
                     f"transformSound/trans_{h}.mp3", f"{d}role{h}.json", f"{d}role{h}.atlas",
                     f"{t}role{h}t.json", f"{t}role{h}t.atlas", 60,
                     skill_id(h, 1), skill_id(h, 2), 100, 0, 130, 0, 0, 172, 0, 200,
                     f"half_{h}.png", f"half_{h}_t.png"])
    for m in MONSTER_LOOKS:
        d = f"Ani/Role/monster{m}/"
        rows.append([m, MONSTER_LOOK_NAME[m], f"name_{m}.png", f"head_{m}_01.png", f"head_{m}_02.png",
                     f"card_{m}.png", f"card_{m}.png", f"{d}monster{m}.png", "nil", "zd_hzx.png", 1012,
                     f"attack_{m}.mp3", f"skill_{m}.mp3", f"eat_{m}.mp3", "transformSound/trans_0.mp3",
                     f"{d}monster{m}.json", f"{d}monster{m}.atlas", f"{d}monster{m}.json",
                     f"{d}monster{m}.atlas", 60, MONSTER_SKILL[m], MONSTER_SKILL[m],
                     100, 0, 130, 0, 0, 172, 0, 172, "nil", "nil"])
    return rows


# Anchor rows of the cumulative curves: level -> (exp, per_exp).
HERO_EXP = {1: (10, 10), 2: (25, 15), 3: (45, 20), 4: (70, 25), 5: (100, 30), 6: (135, 35),
            7: (175, 40), 8: (219, 44), 9: (268, 49), 10: (322, 54), 11: (381, 59), 12: (445, 64),
            13: (514, 69), 14: (588, 74), 15: (667, 79), 16: (766, 99), 20: (1656, 297),
            30: (7835, 989), 40: (34035, 3955), 50: (96124, 8404), 60: (207845, 13842),
            70: (400638, 23728), 80: (746677, 43502)}
ACCOUNT_EXP = {1: (5, 5), 2: (10, 5), 3: (15, 5), 4: (29, 14), 5: (35, 6), 10: (155, 30), 15: (523, 100), 16: (643, 120),
               20: (1193, 160), 30: (3423, 240), 40: (6812, 453), 50: (15876, 1401),
               60: (38124, 2966), 70: (80972, 5438), 80: (149364, 7910)}


def curve_rows(anchors, with_energy):
    spans = fill_curve(anchors)
    rows, total = [], 0
    for lv in range(1, 81):
        total += spans[lv]
        if lv in anchors and anchors[lv][0] != total:
            raise ValueError(f"curve mismatch at {lv}")
        row = [lv, total, spans[lv]]
        if with_energy:
            row.append(15 if lv <= 9 else 20 if lv <= 30 else lv - 10)
        rows.append(row)
    return rows


RISING_STAR = [  # star, material_num, (init, grow) x 4, skilldamage1_grow, skilldamage2_grow
    (1, 10, (9844, 11837), (2813, 3382), (1406, 1691), (100, 100), 10100, 8100),
    (2, 20, (13125, 15783), (3750, 4509), (1875, 2255), (200, 200), 10700, 8550),
    (3, 50, (17500, 21044), (5000, 6013), (2500, 3006), (300, 300), 11400, 9150),
    (4, 100, (23333, 28059), (6667, 8017), (3333, 4008), (400, 400), 12400, 9950),
    (5, 150, (31111, 37412), (8889, 10689), (4444, 5345), (500, 500), 13700, 11000),
]


def rising_star():
    keys = ["id", "star", "material_num"]
    for a in range(1, 5):
        keys += [f"attribute_{a}", f"attribute_{a}_init", f"attribute_{a}_grow"]
    keys += ["skilldamage1_grow", "skilldamage2_grow"]
    rows = []
    for star, mat, *groups, s1, s2 in RISING_STAR:
        row = [star, star, mat]
        for a, (init, grow) in enumerate(groups, start=1):
            row += [a, init, grow]
        rows.append(row + [s1, s2])
    write_table("DB_rising_star", keys, rows)


EVOLUTION = [  # grade, name, quality, level_limit, materials, unlock_skill
    (1, "d", 1, 0, [(1010, 0)], 2), (2, "c-", 1, 5, [(1010, 3)], 2),
    (3, "c", 1, 15, [(1010, 4)], 2), (4, "c+", 1, 20, [(1010, 5)], 2),
    (5, "b-", 2, 25, [(1010, 6), (1011, 5)], 3), (6, "b", 2, 30, [(1010, 7), (1011, 6)], 3),
    (7, "b+", 2, 35, [(1010, 8), (1011, 7)], 3), (8, "a-", 3, 40, [(1011, 8), (1012, 5)], 3),
    (9, "a", 3, 45, [(1011, 9), (1012, 6)], 3), (10, "a+", 3, 50, [(1011, 10), (1012, 7)], 3),
    (11, "s-", 4, 55, [(1012, 8), (1013, 2)], 3), (12, "s", 4, 60, [(1012, 10), (1013, 8)], 3),
    (13, "s+", 4, 65, [(1012, 12), (1013, 12)], 3), (14, "ss", 4, 70, [(1013, 25)], 3),
    (15, "sss", 4, 75, [(1013, 30)], 3),
]
EVO_BASE = [Fraction(14000), Fraction(4000), Fraction(2000), Fraction(375, 2),
            Fraction(2500, 3), Fraction(2500, 3), Fraction(2500, 3)]


def evolution():
    keys = ["id", "name", "quality", "level_limit", "material", "unlock_skill"]
    for a in range(1, 8):
        keys += [f"attribute_{a}", f"attribute_{a}_value"]
    rows = []
    for g, name, q, lim, mats, unlock in EVOLUTION:
        row = [g, name, q, lim, items(*mats), unlock]
        for a, base in enumerate(EVO_BASE, start=1):
            row += [a, round_half_up(base * g * (g + 1) / 2)]
        rows.append(row)
    write_table("DB_evolution", keys, rows)


def cheer_unlock():
    levels = [20, 30, 40, 50, 55, 60]
    write_table("DB_cheer_unlock", ["id", "position", "level"],
                [[i, i, lv] for i, lv in enumerate(levels, start=1)])


SKILL_KEYS = ["id", "name", "description", "relation_id", "type", "range", "buff", "percent_par",
              "grow_par", "damage_init", "sub_percent", "position", "icon"]
GIVEN_SKILLS = {  # id: relation_id, type, range, buff, percent_par, grow_par, damage_init, sub, position
    10001: (0, 1, 1, 0, 103, 47, 0, "30|30|40", 1),
    10002: (10003, 2, 2, 0, 0, 40, 30000, "35|65", 2),
    10003: (0, 3, 2, 1006, 0, 0, 0, "100", 2),
    10011: (0, 1, 1, 0, 105, 45, 0, "30|30|40", 1),
    10012: (10013, 2, 2, 0, 0, 40, 26250, "30|30|40", 4),
    10013: (0, 3, 2, 1017, 0, 0, 0, "100", 4),
    10021: (0, 1, 4, 0, 110, 40, 0, "30|30|40", 1),
    10022: (10023, 2, 2, 0, 0, 40, 27750, "30|30|40", 4),
    10023: (0, 3, 2, 1002, 0, 0, 0, "100", 4),
    10031: (0, 1, 1, 0, 102, 48, 0, "30|30|40", 1),
    10032: (10033, 2, 1, 0, 0, 100, 75000, "30|30|40", 1),
    10033: (0, 3, 1, 1003, 0, 0, 0, "100", 1),
}
# Tooltip texts: each letter "d" is a number placeholder (two in a normal skill, one otherwise).
DESC = {1: "造成攻击d%的伤害，额外造成d点伤害", 2: "变身后造成d点伤害", 3: "改变属性d点，持续两回合"}
SKILL_WORD = {1: "普攻", 2: "变身", 3: "增益"}


def skill_rows():
    rows = []
    for k, h in enumerate(HERO_IDS):
        for p in (1, 2, 3):
            sid = skill_id(h, p)
            if sid in GIVEN_SKILLS:
                vals = GIVEN_SKILLS[sid]
            elif p == 1:
                vals = (0, 1, (1, 4)[k % 2], 0, 100 + k % 11, 40 + k % 9, 0, "30|30|40", 1)
            elif p == 2:
                vals = (sid + 1, 2, 2, 0, 0, 40, 25000 + 250 * (k % 13), ("35|65", "30|30|40")[k % 2],
                        (2, 4)[k % 2])
            else:
                vals = (0, 3, 2, 1001 + (k * 5) % 23, 0, 0, 0, "100", (2, 4)[k % 2])
            rows.append([sid, HERO_NAME[h][2:] + SKILL_WORD[p], DESC[p], *vals, f"iconskill_{sid}.png"])
    for m in MONSTER_LOOKS:
        sid = MONSTER_SKILL[m]
        rows.append([sid, MONSTER_LOOK_NAME[m][2:] + "撕咬", DESC[1], 0, 1, 1, 0, 100, 40, 0, "100", 1,
                     f"iconskill_{sid}.png"])
    rows.sort(key=lambda r: r[0])
    return rows


SKILL_COST = {1: 5, 2: 10, 5: 25, 6: 50, 10: 105, 20: 340, 30: 1290, 40: 3000, 50: 10950,
              60: 29250, 70: 68250, 80: 123750}


def fate_rows():
    """118 bonds, 3 to 5 per hero; 108 single-partner bonds in mirrored pairs, 6 of two partners,
    4 of three."""
    heroes = HERO_IDS
    counts = {h: 3 for h in heroes}
    for h in heroes[:10]:
        counts[h] = 5
    for h in heroes[10:15]:
        counts[h] = 4
    multi = {  # hero: partner lists of its multi-partner bonds
        heroes[0]: [[121, 122]], heroes[3]: [[123, 132, 133]], heroes[6]: [[102, 103]],
        heroes[9]: [[125, 126, 127]], heroes[12]: [[104, 105]], heroes[15]: [[107, 108, 109]],
        heroes[18]: [[110, 111]], heroes[21]: [[112, 113, 114]], heroes[24]: [[116, 117]],
        heroes[27]: [[101, 134]],
    }
    degree = {h: counts[h] - len(multi.get(h, [])) for h in heroes}
    # Havel-Hakimi: a simple graph with the single-partner degrees; each edge is a mirrored pair.
    edges, left = [], dict(degree)
    while any(left.values()):
        h = max(heroes, key=lambda x: (left[x], -x))
        need = left[h]
        left[h] = 0
        others = sorted((x for x in heroes if x != h and left[x] > 0 and (min(h, x), max(h, x)) not in edges),
                        key=lambda x: (-left[x], x))[:need]
        if len(others) < need:
            raise ValueError("fate degrees not graphical")
        for x in others:
            left[x] -= 1
            edges.append((min(h, x), max(h, x)))
    pair_name = {e: "同袍" + cn_number(i + 1) for i, e in enumerate(sorted(edges))}
    bonds = {h: [] for h in heroes}
    for a, b in sorted(edges):
        bonds[a].append(([b], pair_name[(a, b)]))
        bonds[b].append(([a], pair_name[(a, b)]))
    for i, (h, lists) in enumerate(sorted(multi.items())):
        for partners in lists:
            bonds[h].append((partners, "众志" + cn_number(i + 1)))
    # Attribute codes: 39 hit points, 52 attack, 19 defence, 8 speed.
    codes = [1] * 39 + [2] * 52 + [3] * 19 + [4] * 8
    order = sorted(range(118), key=lambda i: (i * 37) % 118)
    attr = [0] * 118
    for slot, i in enumerate(order):
        attr[i] = codes[slot]
    singles = [10, 13, 15, 18, 20, 23, 25, 30]
    rows, rid = [], 0
    for h in heroes:
        for partners, name in sorted(bonds[h], key=lambda b: (len(b[0]), b[0])):
            value = {1: singles[rid % 8], 2: 30, 3: 40}[len(partners)]
            rows.append([rid + 1, h, "|".join(map(str, partners)), attr[rid], value, name])
            rid += 1
    return rows


def main():
    write_table("DB_career", CAREER_KEYS, career_rows())
    write_table("DB_career_resouse", RES_KEYS, resouse_rows())
    write_table("DB_exp_career", ["id", "exp", "per_exp"], curve_rows(HERO_EXP, False))
    write_table("DB_exp_ranks", ["id", "exp", "per_exp", "energy_get"], curve_rows(ACCOUNT_EXP, True))
    rising_star()
    evolution()
    cheer_unlock()
    write_table("DB_skill", SKILL_KEYS, skill_rows())
    cost = strictly_rising(SKILL_COST)
    write_table("DB_skill_cost", ["id", "skill_level", "cost"], [[lv, lv, cost[lv]] for lv in range(1, 81)])
    write_table("DB_fate", ["id", "career", "partner", "attr_type", "attr_value", "fate_name"], fate_rows())


if __name__ == "__main__":
    main()
