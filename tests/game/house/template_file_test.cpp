// The committed house template is what the generator writes today.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/house/house.h"

TEST(HouseTemplate, CommittedFileMatchesTheGenerator) {
    // Binary mode keeps line endings untranslated, so the comparison below is byte for byte.
    std::ifstream in(LK_SOURCE_DIR "/content/templates/house.yaml", std::ios::binary);
    ASSERT_TRUE(in) << "content/templates/house.yaml is missing";
    std::ostringstream text;
    text << in.rdbuf();
    // EXPECT_TRUE over ==, since EXPECT_EQ would print both whole texts on a mismatch.
    EXPECT_TRUE(text.str() == house::HouseTemplateText())
        << "content/templates/house.yaml is stale: run build/dev/tools/house/lk_house_generator";
}
