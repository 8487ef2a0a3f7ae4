"""Generates the item and equipment tables: items, experience items, equipment grades, enhancement
growth and cost, and the fixed and random gift-box contents."""

from data_common import cn_digits, items, round_half_up, strictly_rising, write_table
from data_heroes import HERO_IDS, HERO_NAME
from data_monsters import NORMAL_STAGES

ITEM_KEYS = ["id", "type", "sub_type", "name", "icon", "use_level", "description", "quality",
             "sell_price", "max_overlying_count", "is_use", "is_compose", "path"]

VIRTUAL = [  # id, name, icon
    (1, "钻石", "ui_zcj_zy_zs.png"), (2, "钞票", "ui_zcj_zy_q.png"), (3, "体力", "ui_zcj_zy_mb.png"),
    (4, "经验", "ui_bq_exp.png"), (5, "竞技点", "ui_zcj_zy_jjds.png"), (6, "碎片", "ui_zcj_zy_kkb.png"),
    (7, "关卡星数", "ui_zcj_zy_kkb.png"), (8, "组织币", "ui_zcj_zy_zzb.png"),
]
SLOT_WORD = {1: "武器", 2: "帽子", 3: "上衣", 4: "裤子", 5: "手套", 6: "鞋子"}
GRADE_NAME = ["一阶", "二阶", "三阶", "四阶", "五阶", "六阶", "七阶", "八阶", "九阶"]

EXP_ITEMS = {1001: ("初级经验书", 1), 1002: ("中级经验书", 2), 1003: ("高级经验书", 3), 1004: ("特级经验书", 4)}
EVO_ITEMS = {1010: ("进化石一", 1), 1011: ("进化石二", 2), 1012: ("进化石三", 3), 1013: ("进化石四", 4)}
SWEEP_TICKET = 1009
EXCHANGE_ITEMS = {1030: ("兑换券一", 2), 1031: ("兑换券二", 3), 1032: ("兑换券三", 4)}
FIXED_BOXES = list(range(5001, 5018))
RANDOM_BOXES = list(range(5051, 5056))
SERIES_BOXES = [s * 100 + n for s in range(51, 57) for n in range(1, 14)]
BIG_BOXES = [6001, 6002]
BOXES = FIXED_BOXES + RANDOM_BOXES + SERIES_BOXES + BIG_BOXES


def material_id(grade, slot, k):
    """Equipment evolution material k (0..3) of a slot for a grade (grade 1 names the grade-2 block)."""
    g = max(grade, 2)
    return 2001 + 24 * (g - 2) + 4 * (slot - 1) + k


def material_grade(item_id):
    return (item_id - 2001) // 24 + 2


def material_slot(item_id):
    return ((item_id - 2001) % 24) // 4 + 1


def equip_quality(grade):
    return 1 if grade == 1 else 2 if grade <= 3 else 3 if grade <= 6 else 4


# The stages of the first two chapters that drop the first equipment materials: (stage, first of the
# four materials of one slot's block).
FIRST_DROPS = [(101, 2001), (102, 2005), (103, 2017), (104, 2021), (105, 2009), (106, 2013),
               (201, 2001), (202, 2005), (203, 2017), (204, 2021)]


def material_path(i):
    """A material that an early normal stage drops leads first to that stage (by its DB_dungeon row), so
    the equipment tutorial's gain path opens the stage screen; then the shop and the special dungeons."""
    for stage, first in FIRST_DROPS:
        chapter, n = divmod(stage, 100)
        if first <= i < first + 4 and n <= NORMAL_STAGES[chapter]:  # normal chapter 1 has no stage 106
            return f"1|{sum(NORMAL_STAGES[c] for c in range(1, chapter)) + n}*5|0*8|0"
    return "5|0*8|0"


def soul_path(h):
    if h == 101:
        return "11|0*4|0"
    if h == 102:
        return "3|0*12|0*2|198"
    return f"3|0*5|0*2|{193 + (h * 7) % 193}"


def item_rows():
    rows = []
    for i, name, icon in VIRTUAL:
        rows.append([i, i, 0, name, icon, 0, name + "，游戏货币", 0, 0, 999999, 0, 0, "nil"])
    for h in HERO_IDS:
        rows.append([h, 13, 0, HERO_NAME[h], f"iconitems_{h}.png", 0,
                     "集齐魂石可召唤伙伴" + HERO_NAME[h] + "||也可用于升星", 0, 999, 999999, 0, 0, soul_path(h)])
    for i, (name, q) in EXP_ITEMS.items():
        rows.append([i, 12, 1, name, f"iconitems_{i}.png", 0, "使用后为伙伴增加经验", q, 100 * q, 999999, 1, 0,
                     "8|0*9|0"])
    rows.append([SWEEP_TICKET, 12, 0, "扫荡券", f"iconitems_{SWEEP_TICKET}.png", 0, "用于扫荡已通关的关卡", 1, 10,
                 999999, 0, 0, "11|0"])
    for i, (name, q) in EVO_ITEMS.items():
        rows.append([i, 12, 0, name, f"iconitems_{i}.png", 0, "伙伴进化所需的材料", q, 200 * q, 999999, 0, 0,
                     "8|0*10|0"])
    for i, (name, q) in EXCHANGE_ITEMS.items():
        rows.append([i, 12, 0, name, f"iconitems_{i}.png", 0, "可在商店兑换物品", q, 50, 999999, 0, 0, "8|0"])
    for i in range(2001, 2193):
        g, s = material_grade(i), material_slot(i)
        rows.append([i, 12, 0, GRADE_NAME[g - 1] + SLOT_WORD[s] + "材料" + str((i - 2001) % 4 + 1),
                     f"iconitems_{i}.png", 0, "装备进化所需的材料", equip_quality(g), 100 * g, 999999, 0,
                     1 if g >= 7 else 0, material_path(i)])
    for i in BOXES:
        q = 4 if i in BIG_BOXES else 3 if i in RANDOM_BOXES else 2
        rows.append([i, 11, 0, "礼盒" + cn_digits(i), f"iconitems_{i}.png", 0, "打开后可获得物品||内容见礼盒说明",
                     q, 0, 999999, 1, 0, "nil"])
    rows.sort(key=lambda r: r[0])
    return rows


ITEM_ROWS = item_rows()
ITEM_IDS = {r[0] for r in ITEM_ROWS}
ITEM_NAME = {r[0]: r[3] for r in ITEM_ROWS}

# Grade-9 values per slot: (attribute_1, V1), (attribute_2, V2).
EQUIP_ATTRS = {1: ((2, 448000), (7, 70000)), 2: ((1, 1344000), (5, 40000)), 3: ((3, 320000), (7, 30000)),
               4: ((1, 896000), (6, 50000)), 5: ((2, 192000), (5, 60000)), 6: ((4, 30000), (6, 50000))}
MATERIAL_COUNT = {1: 1, 2: 1, 3: 2, 4: 3, 5: 5, 6: 10, 7: 25, 8: 50, 9: 70}
LOW_GRADE_NAME = ["甲", "乙", "丙", "丁"]


def grade_value(v9, grade):
    from fractions import Fraction
    return sum(round_half_up(Fraction(k * v9, 45)) for k in range(1, grade + 1))


def equip_evolution():
    keys = ["id", "equip_name", "name", "quality", "evo_level", "equip_type", "material", "attribute_1",
            "attribute_1_value", "attribute_2", "attribute_2_value", "icon"]
    rows = []
    for s in range(1, 7):
        (a1, v1), (a2, v2) = EQUIP_ATTRS[s]
        for g in range(1, 10):
            word = SLOT_WORD[s]
            equip_name = word + (str(g) if g >= 5 else LOW_GRADE_NAME[g - 1])
            mats = items(*[(material_id(g, s, k), MATERIAL_COUNT[g]) for k in range(4)])
            first = 0 if g == 1 else 1 if g == 2 else 2 if g == 3 else 3
            second = 2 if s == 1 else 1 if s == 2 else s
            rows.append([(s - 1) * 9 + g, equip_name, GRADE_NAME[g - 1], equip_quality(g), g, s, mats,
                         a1, grade_value(v1, g), a2, grade_value(v2, g), f"iconequip_{first}{second}.png"])
    write_table("DB_equip_evolution", keys, rows)


STRENGTHEN = [(1, 2, 1037), (2, 1, 3111), (3, 3, 741), (4, 1, 2074), (5, 2, 444), (6, 4, 69)]
STRENGTHEN_COST = {1: 5, 2: 10, 5: 25, 10: 70, 20: 225, 30: 860, 40: 2000, 50: 7300, 60: 19500,
                   70: 45500, 80: 82500}


def box_rows():
    rows = []

    def add(box, item, amount):
        if item not in ITEM_IDS:
            raise ValueError(f"box {box} names unknown item {item}")
        rows.append([len(rows) + 1, box, item, amount])

    for k, box in enumerate(range(5001, 5016)):
        add(box, 2, 100000 + round((4000000 - 100000) * k / 14 / 1000) * 1000)
        add(box, 1010 + k % 4, 5 + k)
        add(box, 1001 + k % 4, 2 + k // 4)
        add(box, HERO_IDS[k], 5 + k)
    add(5016, 3, 30)
    for k in range(18):
        add(5017, 2001 + k, 1 + k % 3)
    for k, box in enumerate(SERIES_BOXES):
        series, n = divmod(box, 100)
        add(box, 2, 10000 * n)
        add(box, material_id(series - 49, 1 + k % 6, n % 4), n)
        add(box, HERO_IDS[(series * 13 + n) % len(HERO_IDS)], n)
    for item, amount in [(1, 100), (2, 10000), (3, 30), (1010, 5)] + [(1001 + k % 4, 5 + k) for k in range(16)]:
        add(6001, item, amount)
    for k in range(20):
        add(6002, (1, 2, 3, 1011, 1012)[k % 5] if k < 5 else 2025 + k, 50 + 10 * k)
    return rows


def box_random_rows():
    rows = []

    def add(box, item, amount, rate):
        if item not in ITEM_IDS:
            raise ValueError(f"random box {box} names unknown item {item}")
        rows.append([len(rows) + 1, box, item, amount, rate])

    for box, first in ((5051, 2001), (5052, 2073)):
        for k in range(72):
            add(box, first + k, 1, 139 if k < 64 else 138)
    for k in range(15):
        add(5053, HERO_IDS[k], 1, 667 if k < 10 else 666)
    for box, start in ((5054, 15), (5055, 21)):
        for k in range(10):
            add(box, HERO_IDS[start + k], 5, 1000)
    return rows


def main():
    write_table("DB_item", ITEM_KEYS, ITEM_ROWS)
    write_table("DB_item_exp", ["id", "item_id", "exp_value"],
                [[1, 1001, 100], [2, 1002, 300], [3, 1003, 1500], [4, 1004, 7500]])
    equip_evolution()
    write_table("DB_equip_strengthen", ["id", "equip_type", "attr_1", "attr_1_grow"],
                [[i, t, a, g] for i, (t, a, g) in enumerate(STRENGTHEN, start=1)])
    cost = strictly_rising(STRENGTHEN_COST)
    write_table("DB_equip_strengthen_cost", ["id", "strengthen_cost"], [[lv, cost[lv]] for lv in range(1, 81)])
    write_table("DB_box", ["id", "box_id", "item_id", "amount"], box_rows())
    write_table("DB_box_random", ["id", "box_id", "item_id", "amount", "rate"], box_random_rows())


if __name__ == "__main__":
    main()
