// The main window's bookmark trees: a new equipment tree on a page of its own, and the delete and rename of
// the selected page's tree, each written in a transaction of its own; the last tree and a tree that holds
// items are not deleted.
#pragma once

class wxAuiNotebookE;
class wxDbConfigFrame;
class wxDbVibro;
class wxDbVibroTrees;

class wxBookmarkCommands
{
public:
    // Works on frame's notebook and trees table, which outlive it.
    explicit wxBookmarkCommands(wxDbConfigFrame& frame);

    // Asks for a name and a description; the new tree gets the ID above the highest stored one and is
    // selected.
    void Add();
    // Refused for the last page and for a tree that holds items.
    void DoDelete();
    void DoRename();

private:
    wxDbConfigFrame& m_frame;
    wxDbVibro* m_connection;
    wxAuiNotebookE* m_notebook;
    wxDbVibroTrees* m_trees;
};
