#pragma once

#include <functional>

namespace ui {

class Form;

/**
 * The test hook for modal forms: once set, every form shown modally is handed to it as soon as it is up.
 * The hook acts on the form's controls as a user would and closes the form (Hide, Unload or a button
 * that does); Show then returns. A hook that leaves the form open is a test fault: Show unloads the form
 * and throws std::logic_error rather than wait for ever.
 */
class ModalHook {
public:
    static void set(std::function<void(Form &)> hook);
    static void clear();
    static bool active();

private:
    friend class Form;
    // Hands the form to the hook; returns false when no hook is set.
    static bool run(Form &form);
};

} // namespace ui
