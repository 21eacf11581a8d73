/*
 * Checks that HtmlEscape turns angle brackets, ampersands and both quotes into entities and leaves
 * other text, Cyrillic and macros included, unchanged.
 */
#include "wxUtils/html_escape.h"

#include <gtest/gtest.h>

TEST(HtmlEscape, MarkupBecomesTextAndOtherCharactersStay)
{
    EXPECT_EQ(HtmlEscape("<script>alert('x')</script>"), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
    EXPECT_EQ(HtmlEscape("A & B \"C\""), "A &amp; B &quot;C&quot;");
    EXPECT_EQ(HtmlEscape(wxString::FromUTF8("Насос №1 $(NAME)")), wxString::FromUTF8("Насос №1 $(NAME)"));
    EXPECT_EQ(HtmlEscape(""), "");
}
