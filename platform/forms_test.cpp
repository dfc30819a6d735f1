#include "platform/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls.h"

namespace {
// Without a display the focused edit takes typed characters itself. A
// control hidden by itself or with a parent gives the focus back to the
// form, and no key reaches a control that does not show.
TEST(FormKeys, AHiddenControlTakesNoTypedCharacters) {
    struct Row {
        const char* name;
        std::function<void(TPanel& screen, TPanel& other, TEdit& edit)> act;
        bool focusKept;
        std::string text;  // the edit's text after "x" is typed
    } rows[] = {
        {"its screen hidden", [](TPanel& s, TPanel&, TEdit&) { s.Hide(); }, false, ""},
        {"itself hidden", [](TPanel&, TPanel&, TEdit& e) { e.Hide(); }, false, ""},
        {"hidden and shown again", [](TPanel& s, TPanel&, TEdit&) { s.Hide(), s.Show(); }, false, ""},
        {"focused while its screen is hidden", [](TPanel& s, TPanel&, TEdit& e) { s.Hide(), e.SetFocus(); }, true, ""},
        {"focused while its screen is hidden, then shown",
         [](TPanel& s, TPanel&, TEdit& e) { s.Hide(), e.SetFocus(), s.Show(); }, true, "x"},
        {"another screen hidden", [](TPanel&, TPanel& o, TEdit&) { o.Hide(); }, true, "x"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TForm form(nullptr);
        form.SetKeyPreview(true);
        std::string seen;
        form.OnKeyPress = [&](TObject*, char& ch) { seen.push_back(ch); };
        TPanel screen(&form, &form), other(&form, &form);
        TEdit edit(&form, &screen);
        edit.SetFocus();
        r.act(screen, other, edit);
        EXPECT_EQ(form.ActiveControl() == &edit, r.focusKept);
        form.DispatchKeyPress('x');
        EXPECT_EQ(seen, "x");
        EXPECT_EQ(edit.Text(), r.text);
    }
}
}  // namespace
