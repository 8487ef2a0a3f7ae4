"""Generates the family, leaderboard-menu and mail tables."""

from data_common import items, write_lists, write_table

CORPS_LEVEL = [52200, 163800, 342000, 594000, 927000, 1348200, 1864800, 2484000, 3213000, 0]
PRIVILEGES = [  # title_id, title_name, amount, six privilege flags, name_change, icon_change
    (0, "成员", 99, (0, 0, 0, 0, 0, 0), 0, 0),
    (50, "干部", 3, (0, 1, 1, 1, 0, 0), 0, 1),
    (60, "首领", 1, (1, 1, 1, 1, 1, 1), 1, 1),
]
RANK_MENU = [
    ("战斗力", [("队伍战力", True, 1)]),
    ("竞技场", [("每日排行", False, 2), ("实时排行", True, 3)]),
    ("副本", [("关卡星数", True, 4)]),
    ("组织", [("组织贡献", True, 5)]),
]
MAILS = [  # title, content
    ("竞技场每日奖励", "恭喜你在今日21:00竞技场结算中排名第%s名，奖励已发放，请查收附件。"),
    ("单笔充值返利", "你单笔充值了%s，返利奖励已发放，请查收附件。"),
    ("竞技场排名活动奖励", "恭喜你在竞技场排名活动中获得第%s名，奖励请查收附件。"),
    ("战力排名活动奖励", "恭喜你在战力排名活动中获得第%s名，奖励请查收附件。"),
    ("累计充值奖励", "你在活动期间累计充值%s钻石，奖励已发放，请查收附件。"),
    ("竞技场排名变化", "%s在竞技场中击败了你，你的排名从第%s名降至第%s名。"),
    ("欢迎来到游戏", "欢迎加入调查员的行列，祝你旅途愉快！"),
    ("测试期充值返还", "你在测试期间共充值%s钻石，现返还%s钻石，请查收附件。"),
    ("你已被%s移出组织", "你已被%s移出了组织，可以重新申请加入其他组织。"),
    ("你已加入组织%s", "你已成功加入组织%s，快去和成员们打个招呼吧。"),
    ("组织%s已解散", "你所在的组织%s已被首领%s解散。"),
    ("等级排名活动奖励", "恭喜你在等级排名活动中获得第%s名，奖励请查收附件。"),
]


def main():
    write_table("DB_corps_contribute", ["id", "contribute_type", "contribute_amount", "reward", "contribute_times"],
                [[1, 2, 50000, "8|150", 1], [2, 1, 150, "8|1500", 1]])
    write_table("DB_corps_head", ["id", "resouse", "level"],
                [[101, "IconZhuzhi_A01.png", 1], [102, "IconZhuzhi_A02.png", 1], [103, "IconZhuzhi_B01.png", 2],
                 [104, "IconZhuzhi_C01.png", 3]])
    write_table("DB_corps_level", ["id", "level", "value", "members"],
                [[lv, lv, v, 30] for lv, v in enumerate(CORPS_LEVEL, start=1)])
    write_table("DB_corps_privilege", ["id", "title_id", "title_name", "amount", "change_master", "reset_broadcast",
                                       "examine_mambers", "expel_mambers", "promote_vicemaster", "dismiss",
                                       "name_change", "icon_change"],
                [[i, t, name, amount, *flags, nc, ic]
                 for i, (t, name, amount, flags, nc, ic) in enumerate(PRIVILEGES, start=1)])
    write_table("DB_corps_reward", ["id", "level", "reward"],
                [[lv, lv, items((1, 10 * lv), (3, 5 + 5 * lv))] for lv in range(1, 11)])
    write_lists("DB_rank", {"rankList": [
        {"name": name, "rankType": pos,
         "subRankList": [{"name": n, "showMyRank": show, "subType": t} for n, show, t in subs]}
        for pos, (name, subs) in enumerate(RANK_MENU, start=1)]})
    write_table("DB_mail_config", ["id", "type", "title", "content"],
                [[i, i, title, content] for i, (title, content) in enumerate(MAILS, start=1)])


if __name__ == "__main__":
    main()
