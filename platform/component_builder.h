#pragma once
// Builds a window layout in code: every component owned by the form, named
// as in the layout, placed on its parent. The windows of all four programs
// are made with it.
#include <string>
#include <type_traits>

#include "platform/vcl.h"

class ComponentBuilder {
public:
    explicit ComponentBuilder(TForm& form) : form_(form) {}
    TForm& Form() const { return form_; }

    // A named control on `parent`, owned by the form.
    template <class T>
    T* Make(TControl* parent, const std::string& name) const {
        T* c = new T(&form_, parent);
        c->SetName(name);
        return c;
    }

    // The same, with its place and its caption (an edit's text). An
    // auto-sized label takes the size of its caption.
    template <class T>
    T* Place(TControl* parent, const std::string& name, int left, int top, int width, int height,
             const AnsiString& caption = {}) const {
        T* c = Make<T>(parent, name);
        c->SetBounds(left, top, width, height);
        if constexpr (std::is_base_of_v<TCustomEdit, T>)
            c->SetText(caption);
        else
            c->SetCaption(caption);
        return c;
    }

    // A named component without a window of its own (dialogs).
    template <class T>
    T* Component(const std::string& name) const {
        T* c = new T(&form_);
        c->SetName(name);
        return c;
    }

    TTimer* Timer(const std::string& name, unsigned interval, bool enabled) const {
        TTimer* t = Component<TTimer>(name);
        t->SetInterval(interval);
        t->SetEnabled(enabled);
        return t;
    }

    // A hint that shows when the pointer rests on the control.
    static void Hint(TControl* c, const AnsiString& hint) {
        c->SetHint(hint);
        c->SetShowHint(true);
    }

private:
    TForm& form_;
};
