#include <gtest/gtest.h>
#include "engine/audio/mixer.h"
TEST(Mixer, Builds) { lk::Mixer m(48000); EXPECT_EQ(m.PlayingSounds(), 0); }
