/*
 * Checks that a Variant tells Empty, Null and numbers apart, with the text "3" not counting as a
 * number, and that a raised RuntimeError carries its number and standard description.
 */
#include "platform/basic/RuntimeError.h"
#include "platform/basic/Variant.h"

#include <gtest/gtest.h>

TEST(VariantTest, KnowsEmptyNullAndNumbers)
{
    EXPECT_TRUE(vb::Variant().isEmpty());
    EXPECT_TRUE(vb::Variant::null().isNull());
    EXPECT_TRUE(vb::Variant(std::int16_t(3)).isNumber());
    EXPECT_FALSE(vb::Variant("3").isNumber());
}

TEST(RuntimeErrorTest, CarriesNumberAndStandardDescription)
{
    try {
        vb::RuntimeError::raise(vb::ErrOverflow);
    } catch (const vb::RuntimeError &e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
    }
}
