#pragma once

#include <functional>
#include <memory>

namespace ui {

/**
 * The forms that exist once per run, each reached through its own accessor, created on first use:
 *
 *     frmOpen &frmOpen() { return ui::FormRegistry::instance<class frmOpen>(); }
 *
 * resetAll() destroys them all (newest first) without running their unload handlers, so that each test
 * starts with fresh forms.
 */
class FormRegistry {
public:
    template <class T> static T &instance()
    {
        static T *current = nullptr;
        if (!current) {
            auto made = std::make_unique<T>();
            current = made.get();
            add([made = std::shared_ptr<T>(std::move(made))]() mutable { made.reset(); current = nullptr; });
        }
        return *current;
    }

    // Destroys every registered form, newest first.
    static void resetAll();

private:
    static void add(std::function<void()> destroyer);
};

} // namespace ui
