#include "battle_fixture.h"

using namespace kordevan;
using namespace kordevan::test;
