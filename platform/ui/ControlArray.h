#pragma once

#include "platform/basic/RuntimeError.h"
#include "platform/ui/FormMember.h"

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace ui {

/**
 * A control array: elements of one kind under one name, reached by index (`lblIndexGain[1]`). The form's
 * Design() creates the designed elements (`lblIndexGain.Create(0, frCalculations, 120, 480, 2000, 255)`);
 * Load(i) adds an element at run time like the lowest one (hidden, as the runtime loads it). Events carry
 * the element's index: `lblBNB.On(&ui::Label::Click, [this](int Index) { lblBNB_Click(Index); });`.
 * Works for every control kind and for menu entries. Unloading the form removes every element; the
 * next load designs them again.
 */
template <class T> class ControlArray : public FormMember {
public:
    ControlArray(Form *form, QString name) : FormMember(form, std::move(name)) {}

    // The element `index`; error 340 when it does not exist.
    T &operator[](int index) const
    {
        ensureLoaded();
        auto it = m_elements.find(index);
        if (it == m_elements.end())
            throw vb::RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return *it->second.element;
    }
    T &operator()(int index) const { return (*this)[index]; }
    bool Exists(int index) const
    {
        ensureLoaded();
        return m_elements.count(index) != 0;
    }

    // Creates the designed element `index` with the arguments of T::Create. For the form's Design().
    template <class... A> T &Create(int index, A &&...args)
    {
        T &e = make(index, true);
        e.Create(std::forward<A>(args)...);
        bind(e);
        return e;
    }

    // Loads a new element like the lowest existing one; error 360 when `index` exists.
    T &Load(int index)
    {
        ensureLoaded();
        if (m_elements.count(index))
            throw vb::RuntimeError(360, QStringLiteral("Object already loaded"));
        if (m_elements.empty())
            throw vb::RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        const T &first = *m_elements.begin()->second.element;
        T &e = make(index, false);
        e.CreateLike(first);
        bind(e);
        return e;
    }

    // Removes an element loaded at run time; error 362 for a designed one, 340 for a missing one.
    void Unload(int index)
    {
        ensureLoaded();
        auto it = m_elements.find(index);
        if (it == m_elements.end())
            throw vb::RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        if (it->second.designed)
            throw vb::RuntimeError(362, QStringLiteral("Can't unload controls created at design time"));
        static_cast<FormMember &>(*it->second.element).destroy();
        m_elements.erase(it);
    }

    int LBound() const
    {
        ensureLoaded();
        return m_elements.empty() ? 0 : m_elements.begin()->first;
    }
    int UBound() const
    {
        ensureLoaded();
        return m_elements.empty() ? -1 : m_elements.rbegin()->first;
    }
    int Count() const
    {
        ensureLoaded();
        return static_cast<int>(m_elements.size());
    }

    // Binds `handler` to the event `event` of every element, now and for elements loaded later; the
    // handler receives the element's index first.
    template <class C, class... A>
    void On(std::function<void(A...)> C::*event, std::type_identity_t<std::function<void(int, A...)>> handler)
    {
        static_assert(std::is_base_of_v<C, T>, "the event must belong to the element's kind");
        auto binder = [event, handler](T &e) {
            const int index = e.Index();
            static_cast<C &>(e).*event = [handler, index](A... args) { handler(index, std::forward<A>(args)...); };
        };
        for (auto &[i, slot] : m_elements)
            binder(*slot.element);
        m_binders.push_back(std::move(binder));
    }

    // Calls `f` for each element in index order.
    void forEach(const std::function<void(T &)> &f) const
    {
        ensureLoaded();
        for (auto &[i, slot] : m_elements)
            f(*slot.element);
    }

    void collectControls(std::vector<Control *> &out) override
    {
        if constexpr (std::is_base_of_v<Control, T>)
            for (auto &[i, slot] : m_elements)
                out.push_back(slot.element.get());
    }

protected:
    void designed() override
    {
        for (auto &[i, slot] : m_elements)
            static_cast<FormMember &>(*slot.element).designed();
    }

    void release() override
    {
        for (auto &[i, slot] : m_elements)
            static_cast<FormMember &>(*slot.element).release();
        m_elements.clear();
    }

private:
    struct Slot {
        std::unique_ptr<T> element;
        bool designed = false;
    };

    T &make(int index, bool designed)
    {
        if (index < 0)
            throw vb::RuntimeError(vb::ErrInvalidCall, vb::RuntimeError::standardDescription(vb::ErrInvalidCall));
        Slot &slot = m_elements[index];
        if (slot.element)
            throw vb::RuntimeError(360, QStringLiteral("Object already loaded"));
        slot.element = std::make_unique<T>(&Parent(), Name(), index);
        slot.designed = designed;
        return *slot.element;
    }

    void bind(T &e)
    {
        for (auto &b : m_binders)
            b(e);
    }

    std::map<int, Slot> m_elements;
    std::vector<std::function<void(T &)>> m_binders;
};

} // namespace ui
