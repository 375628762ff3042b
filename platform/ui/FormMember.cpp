/*
 * Adds a member to its form on construction and removes it on destruction, both only for a
 * negative index, so the two tests must agree.
 */
#include "platform/ui/FormMember.h"

#include "platform/ui/Form.h"

namespace ui {

FormMember::FormMember(Form *form, QString name, int index) : m_form(form), m_name(std::move(name)), m_index(index)
{
    if (m_index < 0)
        m_form->addMember(this);
}

FormMember::~FormMember()
{
    if (m_index < 0)
        m_form->removeMember(this);
}

void FormMember::ensureLoaded() const
{
    m_form->Load();
}

bool FormMember::designing() const
{
    return m_form->designing();
}

} // namespace ui
