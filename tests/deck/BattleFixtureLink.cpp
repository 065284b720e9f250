// The battle's fixture, shared with the battle's own tests.
#include "battle/BattleFixture.cpp"
