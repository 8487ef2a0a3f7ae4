// A game server's feature state in a fresh in-memory store, for one new character at level 1, as the
// handler tests of the heroes and the campaign use it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/dungeon/dungeon.h"
#include "standin/heroes/heroes.h"
#include "standin/store.h"
#include "standin/tasks/tasks.h"

class StandinCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store = standin::Store::openMemory(error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(standin::heroes::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::dungeon::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::arena::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::tasks::migrate(*store, error)) << error;
        ASSERT_TRUE(standin::activities::migrate(*store, error)) << error;
        ch.id = "10001";
        ch.name = "玩家";
        ch.level = 1;
        ch.energy = 60;
    }

    std::unique_ptr<standin::Store> store;
    standin::heroes::Character ch;
    std::int64_t now = 1'800'000'000;
};
