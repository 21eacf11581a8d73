// A tree table (normally treetable): the nodes of one tree with their labels on the parent's scheme.
// Moving a node, its label's place, font and colours and its state are written by explicit statements,
// never by Update, which writes only the names and pictures of the node given by its three key columns.
#pragma once

#include "platform/odbc/table.h"

class wxFont;

class wxDbVibroTr : public wxDbTable
{
public:
    // tableName is the TableName of the tree's row in table trees.
    wxDbVibroTr(wxDb* db, const wxString& tableName, bool updatable);
    ~wxDbVibroTr() override;

    // Numbers the query: rows of one query share its number, which no other query of the process had.
    bool Query(bool forUpdate = false, bool distinct = false) override;
    unsigned long GetQueryNumber() const { return m_queryNumber; }

    wxString GetShortName() const;
    // The normal GUI font, or the font the row's Font describes when it is not empty (in wxDbVibroGui).
    wxFont GetFont() const;
    // Stores the row's State for its ID in the row's own tree table; within a batch of the connection
    // (wxDbBatch) when the batch closes, with the other rows' states in one statement.
    bool UpdateState();
    // Whether node ancestorId is node nodeId itself or stands above it as the table holds the tree now,
    // through every parent that a row of each ID names; in inside. The rows read stay locked to the end of
    // the transaction, so that another client's move of them waits for it. False when they cannot be read.
    bool FindStoredAncestor(SQLUINTEGER ancestorId, SQLUINTEGER nodeId, bool& inside);

    // The values of every column, for keeping rows apart from the buffers (a whole tree read at once).
    struct Row
    {
        SQLUINTEGER ID, ParentID, NodeTypeID;
        char ShortName[96], LongName[256];
        SQLUINTEGER State, TreeID, ImageID, IconID;
        SQLINTEGER PosX, PosY, PtrX, PtrY;
        char Font[60];
        SQLUINTEGER FgColor, BgColor;
    };
    Row GetRow() const;
    void SetRow(const Row& row);

    SQLUINTEGER ID = 0;
    // 0 for a node at the top of the tree.
    SQLUINTEGER ParentID = 0;
    SQLUINTEGER NodeTypeID = 0;
    char ShortName[96] = {};
    char LongName[256] = {};
    // The node's current state (a scalarstates ID).
    SQLUINTEGER State = 0;
    SQLUINTEGER TreeID = 0;
    // images rows of the node's scheme picture and icon.
    SQLUINTEGER ImageID = 0;
    SQLUINTEGER IconID = 0;
    // The label on the parent's scheme and the end of its pointer line.
    SQLINTEGER PosX = 0;
    SQLINTEGER PosY = 0;
    SQLINTEGER PtrX = 0;
    SQLINTEGER PtrY = 0;
    // The native font description, at most 59 bytes.
    char Font[60] = {};
    // Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23.
    SQLUINTEGER FgColor = 0;
    SQLUINTEGER BgColor = 0;

private:
    unsigned long m_queryNumber = 0;
};
