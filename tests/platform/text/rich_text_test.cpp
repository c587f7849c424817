/*
 * Checks how size tags split a text into spans of one size each, and that anything which is not a
 * valid size tag stays in the text.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

namespace gyre {
namespace {

TEST(RichText, SizeTagsResolveAgainstTheEnclosingSize) {
  struct Case {
    const char* text;
    std::vector<RichSpan> spans;
  };
  // Percentages apply to the enclosing size: from 40, 50% gives 20 and a nested 50% gives 10, and
  // each closing tag returns to the size before it. Neighbouring spans of equal size are joined,
  // as in "samesize".
  const std::vector<Case> cases = {
      {"plain", {{"plain", 40}}},
      {"LEVEL 3\n<size=60%> (0:12.34)", {{"LEVEL 3\n", 40}, {" (0:12.34)", 24}}},
      {"a<size=20>b</size>c", {{"a", 40}, {"b", 20}, {"c", 40}}},
      {"<size=50%>x<size=50%>y</size>z</size>w", {{"x", 20}, {"y", 10}, {"z", 20}, {"w", 40}}},
      {"<size=+10>a</size><size=-10>b", {{"a", 50}, {"b", 30}}},
      {"<size=1.5em>a", {{"a", 60}}},
      {"<size=\"30\">q", {{"q", 30}}},
      {"<size=40>same</size>size", {{"samesize", 40}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, 40), c.spans) << c.text;
}

TEST(RichText, WhatIsNotASizeTagStaysAsWritten) {
  const std::vector<const char*> literal = {"I <3 loops", "<b>bold</b>", "<size=>x", "<size=abc>x",
                                            "<size=-50>x", "<size=0>x", "a < b > c", "<size=10",
                                            "<size=5%%>x"};
  for (const char* t : literal) EXPECT_EQ(StripSizeTags(t), t) << t;
  EXPECT_EQ(StripSizeTags("x</size></size>y"), "xy");  // unmatched closers are dropped
  EXPECT_TRUE(ParseRichText("", 40).empty());
}

}  // namespace
}  // namespace gyre
