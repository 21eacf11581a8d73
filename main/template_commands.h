// The main window's machine templates command: the list of templates over a table of its own.
#pragma once

class wxDbConfigFrame;

class wxTemplateCommands
{
public:
    explicit wxTemplateCommands(wxDbConfigFrame& frame);

    // The templates dialog over the frame; its table lives for the call.
    void ShowTemplates();

private:
    wxDbConfigFrame& m_frame;
};
