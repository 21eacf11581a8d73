// Answers the modal dialogs that the code under test opens while the object lives, without showing them: a
// dialog of a given type gets the answer its rule names, after the rule's steps have read or filled it, and
// every dialog answered is recorded. A dialog that no rule names is shown as usual. Native dialogs that run
// loops of their own (colours, files) can be answered only this way; dialogs that must really run their
// loop are driven with WhenModal (dialogs.h).
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <typeinfo>
#include <vector>

class ModalAnswers : public wxModalDialogHook
{
public:
    struct Question
    {
        const std::type_info* rule; // the type the answering rule names
        wxString title;
        wxString message; // a message box's text, empty for other dialogs
        int answer;
    };

    ModalAnswers() { Register(); }
    ~ModalAnswers() override { Unregister(); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // Dialogs of type T (or of a type derived from it) get answer, after steps ran on them. The rules are
    // tried in the order they were given; the first that fits answers.
    template <class T = wxDialog>
    ModalAnswers& Answer(int answer, std::function<void(T&)> steps = nullptr)
    {
        m_rules.push_back({&typeid(T), [](wxDialog* dialog) { return dynamic_cast<T*>(dialog) != nullptr; },
                           answer,
                           [steps](wxDialog& dialog)
                           {
                               if (steps)
                                   steps(dynamic_cast<T&>(dialog));
                           }});
        return *this;
    }

    // Every dialog answered so far, in the order they were opened.
    const std::vector<Question>& Questions() const { return m_questions; }

    // The texts of the message boxes answered so far.
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> messages;
        for (const Question& question : m_questions)
        {
            if (!question.message.empty())
                messages.push_back(question.message);
        }
        return messages;
    }

    // How many dialogs the rule for type T answered.
    template <class T>
    size_t Count() const
    {
        size_t count = 0;
        for (const Question& question : m_questions)
            count += *question.rule == typeid(T) ? 1 : 0;
        return count;
    }

    // Forgets the dialogs answered so far; the rules stay.
    void Forget() { m_questions.clear(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        for (const Rule& rule : m_rules)
        {
            if (!rule.fits(dialog))
                continue;
            auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
            m_questions.push_back(
                {rule.type, dialog->GetTitle(), box ? box->GetMessage() : wxString(), rule.answer});
            rule.steps(*dialog);
            return rule.answer;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    struct Rule
    {
        const std::type_info* type;
        std::function<bool(wxDialog*)> fits;
        int answer;
        std::function<void(wxDialog&)> steps;
    };
    std::vector<Rule> m_rules;
    std::vector<Question> m_questions;
};
