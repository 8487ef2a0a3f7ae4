"""Generates the arena and detention-house tables."""

from data_common import items, write_table
from data_items import ITEM_IDS
from data_monsters import detention_team

ARENA_REWARD = [  # rank, diamonds, coins, arena points, once_reward
    (1, 600, 100000, 1000, 50000), (2, 500, 95000, 800, 40000), (3, 450, 90000, 700, 30000),
    (4, 400, 85000, 650, 25000), (5, 350, 80000, 600, 20000), (6, 340, 75000, 580, 18000),
    (7, 330, 70000, 560, 16000), (8, 320, 65000, 540, 14000), (9, 310, 60000, 520, 12000),
    (10, 300, 55000, 500, 10000), (11, 250, 50000, 480, 4500), (21, 200, 45000, 460, 4000),
    (31, 150, 40000, 440, 3500), (41, 130, 35000, 420, 3000), (51, 110, 30000, 400, 2500),
    (71, 100, 27500, 390, 1500), (101, 90, 25000, 380, 500), (201, 80, 22500, 370, 400),
    (301, 70, 20000, 360, 300), (401, 60, 18000, 350, 200), (501, 55, 16000, 340, 100),
    (701, 55, 14000, 330, 75), (1001, 55, 12000, 320, 50), (2001, 50, 10000, 310, 25),
    (3001, 50, 9000, 300, 20), (4001, 50, 8000, 250, 15), (5001, 45, 7000, 200, 10),
    (7001, 45, 6000, 100, 5), (10001, 45, 5000, 10, 1), (20000, 30, 1000, 1, 0),
]


def arena_shop_rows():
    rows = [[i, items((100 + i, 5)), 500, 1] for i in range(1, 6)]
    goods = [(1001 + k % 4, 5) for k in range(8)] + [(1010 + k % 4, 5) for k in range(8)] + \
            [(2001 + 4 * k, 3) for k in range(12)]
    for k, (item, count) in enumerate(goods):
        if item not in ITEM_IDS:
            raise ValueError(item)
        rows.append([6 + k, items((item, count)), 50 + 15 * k, 0])
    return rows


def robot_rows():
    rows = []
    for r, (rank, *_rest) in enumerate(ARENA_REWARD, start=1):
        if r == 30:
            team = "50175|50176|50177"
        else:
            copies = 6 if r <= 14 else 5 if r <= 24 else 4 if r <= 28 else 3
            team = "|".join([str(50001 + 6 * (r - 1))] * copies)
        rows.append([r, rank, 38 - (r - 1), team])
    return rows


ROOM_MONEY = [10, 11, 12, 13, 14, 18, 22]
ODD_REWARD = {1: 100, 3: 125, 5: 175, 7: 200}


def detention_reward_rows():
    rows = []
    for floor in (1, 2):
        for room in range(1, 8):
            amount = ODD_REWARD.get(room, 0)
            reward_c = f"6|{amount}*2|?" if room % 2 else "2|?"
            rows.append([(floor - 1) * 7 + room, floor, room, f"6|{amount}", ROOM_MONEY[room - 1],
                         "ui_vnjd_bxzs.png" if room % 2 else "ui_vnjd_bxlvse.png", reward_c])
    return rows


def detention_robot_rows():
    rows = []
    for level in range(30, 81):
        for floor in (1, 2):
            for room in range(1, 8):
                rid = (level - 30) * 14 + (floor - 1) * 7 + room
                rows.append([rid, level, floor, room, "|".join(map(str, detention_team(level, floor)))])
    return rows


def detention_money(level):
    if level <= 47:
        return 60000 + 2000 * (level - 30)
    # 105000 at level 48, rising unevenly to 665000 at level 80.
    k = level - 48
    return 105000 + 17500 * k + (2500 if k % 4 == 1 else -1500 if k % 4 == 3 else 0)


def main():
    write_table("DB_arena_reward", ["id", "rank", "reward", "once_reward"],
                [[i, rank, items((1, d), (2, c), (5, p)), once]
                 for i, (rank, d, c, p, once) in enumerate(ARENA_REWARD, start=1)])
    write_table("DB_arena_shop", ["id", "item", "price", "necessarily"], arena_shop_rows())
    write_table("DB_robot", ["id", "rank", "level", "robot_id"], robot_rows())
    write_table("DB_detetion_reward", ["id", "floor", "room_id", "reward", "money", "box_res", "reward_c"],
                detention_reward_rows())
    write_table("DB_detetion_robot", ["id", "level", "floor", "room_id", "robot_id"], detention_robot_rows())
    write_table("DB_detetion_level", ["id", "level", "fight_value"],
                [[lv, lv, 100 + 200 * (lv - 1)] for lv in range(1, 81)])
    write_table("DB_detetion_money", ["id", "level", "money"],
                [[lv - 29, lv, detention_money(lv)] for lv in range(30, 81)])


if __name__ == "__main__":
    main()
