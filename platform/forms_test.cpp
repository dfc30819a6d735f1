#include "platform/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/timers.h"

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

// A form class's handlers use its state, which is gone by the time the base
// class deletes the components. A view deleted with its component may still
// report an event then (a click, an edit, a tick); no handler runs.
TEST(FormDestruction, NoHandlerRunsOnceTheFormClassIsGone) {
    struct Parts {
        TButton& button;
        TEdit& edit;
        TTimer& timer;
    };
    const struct {
        const char* event;
        std::function<void(Parts&)> deliver;
    } rows[] = {
        {"click", [](Parts& p) { p.button.Click(); }},
        {"double click", [](Parts& p) { p.button.DblClick(); }},
        {"mouse down", [](Parts& p) { p.button.MouseDown(mbLeft, {}, 1, 1); }},
        {"edit change", [](Parts& p) { p.edit.SetText(p.edit.Text() + "x"); }},
        {"timer", [](Parts& p) { p.timer.Fire(); }},
    };
    // The newest component goes first and delivers the event as it goes.
    struct DeliversWhenDeleted : TComponent {
        using TComponent::TComponent;
        std::function<void()> deliver;
        ~DeliversWhenDeleted() override { deliver(); }
    };
    struct Stateful : TForm {
        Stateful(int& ran, int& seen) : TForm(nullptr) {
            auto use = [this, &ran, &seen] {
                ++ran;
                seen = state.front();  // after the form class: freed
            };
            button->OnClick = button->OnDblClick = [use](TObject*) { use(); };
            button->OnMouseDown = [use](TObject*, TMouseButton, TShiftState, int, int) { use(); };
            edit->OnChange = [use](TObject*) { use(); };
            timer->OnTimer = [use](TObject*) { use(); };
        }
        TButton* button = new TButton(this, this);
        TEdit* edit = new TEdit(this, this);
        TTimer* timer = new TTimer(this);
        std::vector<int> state{7};
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.event);
        int ran = 0, seen = 0;
        auto* form = new Stateful(ran, seen);
        Parts parts{*form->button, *form->edit, *form->timer};
        (new DeliversWhenDeleted(form))->deliver = [&] { r.deliver(parts); };
        r.deliver(parts);
        ASSERT_EQ(ran, 1) << "the handler runs while the form stands";
        delete form;
        EXPECT_EQ(ran, 1);
    }
}
}  // namespace
