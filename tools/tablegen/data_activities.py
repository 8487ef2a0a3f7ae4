"""Generates the activity-hub tables and the summon, check-in, login-reward and first-recharge tables."""

from data_common import items, write_table
from data_heroes import HERO_IDS
from data_items import ITEM_IDS

ACTIVITIES = [  # id: name, ratio, order, word, btn_img, title_img, panel, class
    ("登陆奖励", 100, 1, "0", "ui_dljl_btwz_dljl.png", "ui_dljl_wzbt_dljl.png", "LoginReward", "loginRewardPanel"),
    ("返利公告", 100, 99, "0", "hd_hdjl_bt_wz.png", "hd_flhd_bt_flhd.png", "RebateReward", "rebateRewardPanel"),
    ("双倍经验", 200, 98, "0", "ui_hdsbhd_an_fbjy.png", "ui_hdsbhd_wz_fbsbjy.png", "ActivityDungeonExp",
     "dungeonExpPanel"),
    ("双倍材料", 200, 16, "每周三", "ui_hdsbhd_an_fbcl.png", "ui_hdsbhd_wz_fbsbcl.png", "ActivityDungeonMaterial",
     "dungeonMaterialPanel"),
    ("双倍魂石", 200, 15, "每周一", "ui_hdsbhd_an_fbhs.png", "ui_hdsbhd_wz_fbsbhs.png", "ActivityDungeonStone",
     "dungeonStonePanel"),
    ("战力排行", 100, 9, "0", "ui_hdZlpm_an_zlpm.png", "ui_hdZlpm_wz_zlpm.png", "ActivityFightCapRank",
     "fightCapRankPanel"),
    ("竞技排行", 100, 8, "0", "ui_hdjjpm_an_jjpm.png", "ui_hdjjpm_wzjjpm.png", "ActivityArenaRank", "arenaRankPanel"),
    ("限时打折", 80, 97, "0", "ui_hdsdxsdz_wz_xsdz.png", "ui_hdsdxsdz_wz_sdxsdz.png", "ActivityShopSales",
     "shopSalesPanel"),
    ("单笔充值", 100, 5, "0", "ui_hddbcz_an_dbcz.png", "ui_hddbcz_wz_dbczhd.png", "ActivityCharge",
     "activityChargePanel"),
    ("累计充值", 100, 6, "0", "ui_hdljcz_an_ljcz.png", "ui_hdljcz_bt_ljczhd.png", "ActivityChargeTotal",
     "activityChargeTotalPanel"),
    ("贵宾礼包", 100, 4, "0", "ui_hdviptq_an_viplb.png", "ui_hdviptq_btwz_viptqlb.png", "ActivityVipBox",
     "activityVipBoxPanel"),
    ("下水道双倍", 200, 14, "每周二", "ui_hdsbhd_an_mvxsd.png", "ui_hdsbhd_wz_mvxsd.png", "ActivityMorvaneDrain",
     "activityMorvaneDrainPanel"),
    ("餐厅双倍", 200, 13, "每周四", "ui_hdsbhd_an_grct.png", "ui_hdsbhd_wz_grct.png", "ActivityRestaurant",
     "activityRestuarantPanel"),
    ("拘留所双倍", 200, 12, "每周五", "ui_hdsbhd_an_vnjd.png", "ui_hdsbhd_wz_vnjd.png", "ActivityDetention",
     "activityDetentionPanel"),
    ("竞技场双倍", 200, 11, "每周六、日", "ui_hdsbhd_an_jjc.png", "ui_hdsbhd_wz_jjc.png", "ActivityArena",
     "activityArenaPanel"),
    ("开服基金", 100, 2, "0", "ui_hdkfjj_anniu_kfjj.png", "ui_hdkfjj_wz_kfjj.png", "ActivityFund",
     "activityFundPanel"),
    ("全民福利", 100, 3, "0", "ui_hdqmfl_anniu_qmfl.png", "ui_hdqmfl_bt_qmfl.png", "ActivityPeopleBonus",
     "activityPeopelBonusPanel"),
    ("好友邀请", 100, 7, "0", "ui_hdhyyq_an_hyyq.png", "ui_hdhyyq_bt_hyyq.png", "ActivityFriend",
     "activityFriendPanel"),
    ("等级排行", 100, 10, "0", "ui_hdsbhd_an_djph.png", "ui_hdsbhd_wz_djphhd.png", "ActivityLevelRank",
     "activityLevelRankPanel"),
]
WEEKDAY = {4: "3", 5: "1", 12: "2", 13: "4", 14: "5", 15: "0|6"}

BAND_RANKS = [1, 2, 3, 10, 50, 100, 300, 500, 800, 1000]
ARENA_RANK_REWARD = ["1|1000*5054|10", "1|800*5054|8", "1|600*5054|6", "1|500*5054|5", "1|400*5054|4",
                     "1|300*5055|6", "1|250*5055|5", "1|200*5055|4", "1|150*5055|3", "1|100*5055|2"]
FIGHT_RANK_REWARD = ["2|1000000*1012|50*1011|50", "2|800000*1012|30*1011|40", "2|600000*1012|15*1011|30",
                     "2|500000*1011|40", "2|400000*1011|35", "2|300000*1011|30", "2|250000*1010|40",
                     "2|200000*1010|30", "2|150000*1010|20", "2|100000*1010|10"]
LEVEL_RANK = [  # rank, diamonds, count of item 5016
    (1, 1000, 25), (2, 800, 24), (3, 750, 23), (4, 700, 22), (5, 680, 21), (6, 660, 20), (7, 640, 19),
    (8, 620, 18), (9, 600, 17), (10, 580, 16), (11, 560, 15), (12, 540, 14), (13, 520, 13), (14, 500, 12),
    (15, 480, 11), (16, 460, 10), (17, 440, 9), (18, 420, 8), (19, 400, 7), (20, 380, 6), (50, 350, 5),
    (100, 320, 4), (200, 290, 3), (300, 260, 3), (400, 230, 2), (500, 200, 2), (700, 160, 1), (1000, 120, 1),
]
DAILY_RECHARGE = [(1, "2|50000*3|30*5055|1"), (2, "2|200000*3|60*127|10"), (3, "2|500000*3|150*5054|2")]
TOTAL_RECHARGE = [(688, "2|200000*5102|3*5202|3*5302|3"), (1888, "2|400000*5402|3*5502|3*5602|3"),
                  (6888, "2|600000*5103|3*5203|3*5303|3"), (12888, "2|800000*125|80"), (28888, "2|1000000*112|80"),
                  (58888, "2|2000000*114|40"), (88888, "2|5000000*114|40")]
FUND = [(10, "1|500"), (25, "1|1000"), (35, "1|1500"), (45, "1|2000"), (55, "1|2500"), (60, "1|2500")]
ALL_FUND = [(10, "1010|10"), (30, "1011|10"), (50, "2|100000"), (100, "2|200000"), (200, "5016|10"),
            (300, "1|300"), (500, "1|500"), (1000, "1|1000"), (1500, "1|1500"), (2000, "1|2000"),
            (3000, "1|3000"), (5000, "1|5000")]
INVITE_DIAMONDS = [200, 250, 300, 400, 500] + [50 * v for v in range(1, 11)] + [600, 700, 800, 900, 1000]

SEVEN_DAY = ["0|2|10000*0|1010|3*0|124|10", "0|1|100*0|1010|4*0|124|10", "0|2|100000*0|1010|5*0|124|10",
             "0|1|150*0|1010|6", "0|2|100000*0|1010|7*0|124|10", "0|1|200*0|1010|8",
             "0|2|200000*0|1011|8*0|124|10", "0|1|250*0|1011|9", "0|2|200000*0|1012|5*0|124|10",
             "0|1|300*0|1012|5", "0|2|300000*0|1012|5*0|124|10", "0|1|350*0|1012|5",
             "0|2|300000*0|1012|5*0|124|10", "0|1|400*0|1013|5", "0|2|500000*0|1013|5*0|124|20"]
THIRTY_DAY = [  # is_role, reward_id, amount, multiple, vip_limit
    (0, 1, 40, 1, 0), (0, 1030, 2, 2, 1), (0, 103, 2, 2, 2), (0, 1003, 3, 1, 0), (0, 103, 3, 2, 3),
    (0, 1010, 6, 1, 0), (1, 103, 1, 1, 0), (0, 1, 60, 1, 0), (0, 1030, 3, 2, 4), (0, 103, 2, 2, 5),
    (0, 1003, 4, 1, 0), (0, 103, 3, 2, 6), (0, 1010, 12, 1, 0), (0, 103, 4, 2, 7), (0, 1, 80, 1, 0),
    (0, 1030, 4, 2, 8), (0, 103, 2, 2, 9), (0, 1003, 6, 1, 0), (0, 103, 3, 2, 10), (0, 1011, 10, 1, 0),
    (0, 103, 4, 2, 11), (0, 1, 100, 1, 0), (0, 1031, 2, 2, 12), (0, 103, 2, 2, 13), (0, 1003, 8, 1, 0),
    (0, 103, 3, 2, 14), (0, 1012, 10, 1, 0), (0, 103, 4, 2, 15), (0, 1, 120, 1, 0), (0, 1032, 4, 2, 15),
]
FIRST_RECHARGE = ["1|102|1", "0|2|500000", "0|1010|10", "0|1003|10"]


def draw_rows():
    """546 summon-pool rows; the first 44 are pool 1's heroes, soul stones and materials."""
    first = []
    for h in range(105, 110):
        first.append((1, 0, h, 5, 100, 1))
        first.append((1, 1, h, 1, 50, 4))
    for item, amounts in ((1001, (1, 2, 3, 5)), (1002, (1, 2, 3)), (1010, (1, 2, 3)), (1030, (1, 2)),
                          (1031, (1, 2))):
        first += [(1, 0, item, a, 100, 0) for a in amounts]
    first += [(1, 0, 2001 + k, (1, 2, 3)[k % 3], 100, k % 3) for k in range(20)]
    assert len(first) == 44
    rows = [[i, t, c, item, amount, rate, must, 1, 80] for i, (t, c, item, amount, rate, must) in
            enumerate(first, start=1)]
    k = 0
    while len(rows) < 546:
        pool = 2 + (k // 167)
        if k % 5 == 0:
            is_career, item, amount, rate = 1, HERO_IDS[k % len(HERO_IDS)], 1, 50
        else:
            is_career, item = 0, (HERO_IDS[k % len(HERO_IDS)] if k % 5 == 1 else 1001 + k % 4 if k % 5 == 2
                                  else 1010 + k % 4 if k % 5 == 3 else 2001 + (k * 7) % 192)
            amount, rate = (1, 2, 3, 5)[k % 4], 100
        rows.append([len(rows) + 1, pool, is_career, item, amount, rate, k % 5, 1 + 10 * (k % 3), 80])
        k += 1
    for r in rows:
        if r[2] == 0 and r[3] not in ITEM_IDS:
            raise ValueError(r)
    return rows


def main():
    write_table("DB_activity", ["id", "name", "ratio", "is_in", "order", "weekday", "word"],
                [[i, name, ratio, 1, order, WEEKDAY.get(i, "0|1|2|3|4|5|6"), word]
                 for i, (name, ratio, order, word, *_r) in enumerate(ACTIVITIES, start=1)])
    write_table("DB_activity_res", ["id", "btn_img", "title_img", "panel", "name", "class"],
                [[i, btn, title, "Scripts/ui/Activitys/" + panel, name, cls]
                 for i, (name, _ra, _o, _w, btn, title, panel, cls) in enumerate(ACTIVITIES, start=1)])
    write_table("DB_activity_arena", ["id", "rank", "reward"],
                [[i, r, rw] for i, (r, rw) in enumerate(zip(BAND_RANKS, ARENA_RANK_REWARD), start=1)])
    write_table("DB_activity_fightrank", ["id", "rank", "reward"],
                [[i, r, rw] for i, (r, rw) in enumerate(zip(BAND_RANKS, FIGHT_RANK_REWARD), start=1)])
    write_table("DB_activity_level", ["id", "rank", "reward"],
                [[i, r, items((1, d), (5016, k), (2, d * 1000))] for i, (r, d, k) in enumerate(LEVEL_RANK, start=1)])
    write_table("DB_activity_daily_recharge", ["id", "recharge_level", "reward"],
                [[i, lv, rw] for i, (lv, rw) in enumerate(DAILY_RECHARGE, start=1)])
    write_table("DB_activity_total", ["id", "recharge_total", "reward"],
                [[i, t, rw] for i, (t, rw) in enumerate(TOTAL_RECHARGE, start=1)])
    write_table("DB_activity_fund", ["id", "level", "reward"],
                [[i, lv, rw] for i, (lv, rw) in enumerate(FUND, start=1)])
    write_table("DB_activity_allfund", ["id", "num", "reward"],
                [[i, n, rw] for i, (n, rw) in enumerate(ALL_FUND, start=1)])
    invite = [[i, 1 if i <= 5 else 2, 30 + 10 * i if i <= 5 else i - 5] for i in range(1, 21)]
    write_table("DB_activity_invite", ["id", "type", "level", "reward"],
                [[i, t, lv, items((1, INVITE_DIAMONDS[i - 1]))] for i, t, lv in invite])
    write_table("DB_activity_invate", ["id", "type", "level", "reward"],
                [[i, t, lv, items((1, 49 + i))] for i, t, lv in invite])
    write_table("DB_draw", ["id", "type", "is_career", "item_id", "amount", "rate", "must", "min", "max"], draw_rows())
    write_table("DB_seven_day", ["id", "reward"], [[i, rw] for i, rw in enumerate(SEVEN_DAY, start=1)])
    write_table("DB_thirty_day", ["id", "is_role", "reward_id", "amount", "multiple", "vip_limit"],
                [[i, *r] for i, r in enumerate(THIRTY_DAY, start=1)])
    write_table("DB_first_recharge", ["id", "reward"], [[i, rw] for i, rw in enumerate(FIRST_RECHARGE, start=1)])


if __name__ == "__main__":
    main()
