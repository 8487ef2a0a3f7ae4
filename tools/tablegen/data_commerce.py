"""Generates the shop, purchase-price, recharge and VIP tables."""

from data_common import write_table
from data_heroes import HERO_IDS
from data_items import ITEM_IDS

DETENTION_NAME = "拘留所"

NORMAL_GOODS = [  # item_id, item_num, price_type, price, necessarily, min (rows 1 to 35)
    (105, 5, 1, 200, 1, 1), (106, 5, 1, 200, 1, 1), (107, 5, 1, 200, 1, 1), (108, 5, 1, 200, 2, 1),
    (109, 5, 1, 200, 2, 1), (128, 5, 1, 200, 2, 1), (134, 5, 1, 200, 2, 1), (104, 5, 1, 225, 3, 1),
    (110, 5, 1, 225, 3, 1), (113, 5, 1, 225, 3, 1), (132, 5, 1, 225, 3, 1), (133, 5, 1, 225, 3, 1),
    (102, 5, 1, 250, 4, 1), (111, 5, 1, 250, 4, 1), (112, 5, 1, 250, 4, 1), (118, 5, 1, 250, 5, 1),
    (125, 5, 1, 250, 5, 1), (126, 5, 1, 250, 5, 1), (127, 5, 1, 250, 6, 1), (129, 5, 1, 250, 6, 1),
    (130, 5, 1, 250, 6, 1), (131, 5, 1, 250, 6, 1), (1010, 5, 1, 50, 7, 1), (1011, 5, 1, 100, 8, 15),
    (1012, 5, 1, 150, 9, 35), (1013, 5, 1, 200, 10, 55), (1001, 5, 2, 5000, 0, 1), (5051, 5, 1, 35, 0, 1),
    (5051, 6, 1, 45, 0, 1), (5051, 7, 1, 50, 0, 1), (5051, 8, 1, 55, 0, 1), (5051, 9, 1, 65, 0, 1),
    (5051, 10, 1, 75, 0, 1), (1010, 6, 1, 60, 0, 1), (1010, 6, 2, 80000, 0, 1),
]
MINS = [1, 15, 35, 55]


def shop_rows():
    rows = []
    for i, (item, num, ptype, price, nec, mn) in enumerate(NORMAL_GOODS, start=1):
        rows.append([i, 1, i, item, num, ptype, price, nec, mn, 80, 0, 0])
    # Further goods: 25 more normal goods, then 60 arena, 60 detention-house and 52 family goods.
    plan = [(1, 25), (2, 60), (3, 60), (4, 52)]
    currency = {1: 1, 2: 5, 3: 6, 4: 8}
    for shop, count in plan:
        first = 36 if shop == 1 else 1
        for k in range(count):
            shop_id = first + k
            kind = k % 4
            if kind == 0:
                item, num, price = HERO_IDS[(k * 5 + shop) % len(HERO_IDS)], 5, 200 + 25 * (k % 3)
            elif kind == 1:
                item, num, price = 1001 + k % 4, 5, 40 + 20 * (k % 4)
            elif kind == 2:
                item, num, price = 1010 + k % 4, 3, 60 + 30 * (k % 4)
            else:
                item, num, price = 2001 + (k * 11 + shop * 3) % 192, 2, 30 + 10 * (k % 5)
            if item not in ITEM_IDS:
                raise ValueError(item)
            ptype = currency[shop]
            if shop != 1:
                price *= 5
            vip = (k % 10) + 1 if shop == 1 and k >= 20 else 0
            crop = 1 + k // 6 if shop == 4 else 0
            rows.append([len(rows) + 1, shop, shop_id, item, num, ptype, price, k % 11, MINS[k % 4], 80, vip,
                         min(crop, 10)])
    return rows


ENERGY_COST = [50, 50, 100, 100, 150, 150, 200, 200, 250, 250, 300, 300, 400, 400, 500, 500, 600, 600]


def money_cost(n):
    if n <= 5:
        return 10
    if n <= 20:
        return 2 * n
    if n <= 25:
        return 2 * n + 4
    return 2 * n + 24 + 10 * ((n - 26) // 5)


RECHARGE = [  # recharge_amount, get_gold, name, first, other, is_month, month_num
    (600, 60, "60钻石", 0, 0, 0, 0), (3000, 300, "300钻石", 300, 30, 0, 0), (9800, 980, "980钻石", 980, 108, 0, 0),
    (19800, 1980, "1980钻石", 1980, 238, 0, 0), (32800, 3280, "3280钻石", 3280, 418, 0, 0),
    (64800, 6480, "6480钻石", 12960, 988, 0, 0), (3000, 300, "300钻石月卡", 0, 0, 1, 100),
    (6800, 680, "680钻石月卡", 0, 0, 2, 230),
]
VIP_KEYS = ["id", "vip_level", "vip_exp", "energy_times", "dungeon_times", "money_times", "arena_times",
            "sweepticket", "vip_draw", "detetion_times", "money_crit", "friend_times"]
VIP = [
    (0, 0, 1, 0, 5, 5, 10, 0, 1, 1, 20), (1, 10, 2, 1, 10, 5, 30, 0, 1, 1, 20),
    (2, 100, 3, 2, 15, 5, 40, 0, 1, 2, 25), (3, 300, 4, 3, 20, 6, 50, 0, 1, 2, 25),
    (4, 500, 5, 4, 25, 7, 60, 0, 1, 2, 30), (5, 1000, 6, 5, 30, 8, 70, 0, 1, 2, 30),
    (6, 2000, 7, 6, 35, 9, 80, 0, 1, 2, 35), (7, 3000, 9, 7, 40, 10, 90, 0, 1, 3, 35),
    (8, 5000, 11, 8, 45, 11, 100, 0, 1, 3, 40), (9, 7000, 11, 9, 50, 12, 110, 0, 1, 3, 40),
    (10, 10000, 12, 10, 60, 13, 120, 1, 2, 3, 45), (11, 15000, 13, 11, 70, 14, 130, 1, 2, 3, 45),
    (12, 20000, 14, 12, 90, 15, 140, 1, 2, 3, 50), (13, 40000, 15, 13, 110, 16, 150, 1, 2, 3, 50),
    (14, 80000, 16, 14, 130, 17, 160, 1, 2, 3, 55), (15, 150000, 18, 15, 150, 18, 170, 1, 2, 3, 60),
]
VIP_BOX = [
    ("2|100000*1010|10*1001|20*1009|30", 8), ("2|100000*1010|15*1001|30*108|20", 18),
    ("2|150000*1010|20*1001|40*104|15", 28), ("2|150000*1011|10*1002|10*106|15", 38),
    ("2|200000*1011|15*1002|20*104|15", 58), ("2|300000*1011|20*1002|30*106|15", 88),
    ("2|400000*1012|10*1002|40*126|40", 128), ("2|500000*1012|15*1003|10*126|40", 158),
    ("2|1000000*1012|20*1003|20*101|40", 188), ("2|1500000*1013|5*1003|30*101|40", 288),
    ("2|2000000*1013|10*1003|40*101|20", 388), ("2|2500000*1013|15*1004|10*101|20", 588),
    ("2|3000000*1013|20*1004|20*101|20", 688), ("2|3500000*1013|25*1004|30*101|20", 788),
    ("2|4000000*1013|30*1004|40*101|20", 888),
]
VIP_DESCRIPTION = [
    ("累计充值%d钻石即可享受该级特权。", "vip_exp"), ("每天可免费领取扫荡券%d张。", "sweepticket"),
    ("每天可购买体力%d次。", "energy_times"), ("每天可兑换钞票%d次。", "money_times"),
    ("每天可重置精英关卡%d次。", "dungeon_times"), ("每天可挑战竞技场%d次。", "arena_times"),
    ("可开启终极召唤功能。", "vip_draw"), ("购买铜钱有几率获得%d倍收益。", "money_crit"),
    ("每天可免费重置" + DETENTION_NAME + "%d次。", "detetion_times"),
    ("每日可领取好友赠送体力%d次。", "friend_times"), ("包含VIP%d所有特权。", "vip_level"),
]


def main():
    write_table("DB_shop", ["id", "shop_type", "shop_id", "item_id", "item_num", "price_type", "price",
                            "necessarily", "min", "max", "vip_level", "crop_level"], shop_rows())
    write_table("DB_buy_energy", ["id", "times", "cost", "get"],
                [[n, n, c, 120] for n, c in enumerate(ENERGY_COST, start=1)])
    write_table("DB_buy_money", ["id", "times", "cost"], [[n, n, money_cost(n)] for n in range(1, 151)])
    write_table("DB_recharge", ["id", "recharge_amount", "get_gold", "name", "first", "other", "is_month",
                                "month_num"], [[i, *r] for i, r in enumerate(RECHARGE, start=1)])
    write_table("DB_month_card", ["id", "type", "daily_get"], [[1, 1, 100], [2, 2, 200]])
    write_table("DB_vip", VIP_KEYS, [[v[0] + 1, *v] for v in VIP])
    write_table("DB_vip_box", ["id", "vip", "price"], [[i, v, p] for i, (v, p) in enumerate(VIP_BOX, start=1)])
    write_table("DB_vip_description", ["id", "description"] + [f"vip{L}" for L in range(16)],
                [[i, text] + [col] * 16 for i, (text, col) in enumerate(VIP_DESCRIPTION, start=1)])


if __name__ == "__main__":
    main()
