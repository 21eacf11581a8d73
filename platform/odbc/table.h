// A table of the plant database bound to the caller's row buffers: queries with where and order-by
// clauses, row fetch into the buffers, and INSERT, UPDATE and DELETE generated on the key fields.
#pragma once

#include "platform/odbc/column.h"
#include "platform/odbc/parameters.h"
#include "platform/odbc/row_block.h"

#include <wx/string.h>
#include <wx/variant.h>

#include <sql.h>

#include <map>
#include <memory>
#include <vector>

class wxDb;
class wxDbStatement;

// How Update and Delete without a where text find the current row: by its key fields (the default), or by
// the values of all its fetched columns, for tables without a key.
enum
{
    wxDB_ROW_MODE_KEY,
    wxDB_ROW_MODE_ALL_COLUMNS
};

// Insert's results.
constexpr int wxDB_FAILURE = 0;
constexpr int wxDB_SUCCESS = 1;

class wxDbTable
{
public:
    // queryTableName names a view to read from instead of the table (empty: the table itself).
    wxDbTable(wxDb* pDb, const wxString& tableName, unsigned numColumns,
              const wxString& queryTableName = wxString(), bool queryOnly = false);
    virtual ~wxDbTable();
    wxDbTable(const wxDbTable&) = delete;
    wxDbTable& operator=(const wxDbTable&) = delete;

    // Runs the query of the where and order-by clauses on the current cursor; rows come by GetNext.
    virtual bool Query(bool forUpdate = false, bool distinct = false);
    virtual void SetRowMode(int rowMode);
    // A bound column's value of the current row: text, integer, double or date (blobs give a null variant).
    virtual wxVariant GetColumn(unsigned colNumber) const;
    virtual bool SetColumn(unsigned colNumber, const wxVariant& value);
    // The first key column's value.
    virtual wxVariant GetKey() const;
    virtual bool SetKey(const wxVariant& value);

    bool SetColDefs(unsigned index, const wxString& name, int dataType, void* data, SQLSMALLINT cType,
                    SQLLEN size, bool keyField = false, bool updateable = true, bool insertAllowed = true,
                    bool derivedCol = false);

    // Checks the names and, when asked, that the table exists; false (with the error recorded on the
    // connection) otherwise. A table that is not open runs no statement.
    bool Open(bool checkTableExists = true);
    bool IsOpen() const { return m_open; }

    // Where text with ? markers for the values in params; the order-by text is SQL of the program.
    void SetWhereClause(const wxString& where, const wxDbParams& params = wxDbParams());
    void SetOrderByClause(const wxString& orderBy);
    const wxString& GetWhereClause() const { return m_where; }
    const wxDbParams& GetWhereParams() const { return m_whereParams; }
    // Query for the row whose key fields equal the key buffers.
    bool QueryOnKeyFields(bool forUpdate = false, bool distinct = false);
    // The next row of the last query into the buffers; false after the last row.
    bool GetNext();
    // Query for a caller that reads the rows to their end, the fast read: the rows come a block at a time
    // into arrays of the buffers' widths, and GetNext copies each row into the buffers as the row read
    // column by column leaves them (texts cut to whole characters, NULL as zeros). Reads of the cursor's
    // current row beside GetNext (its driver's GetData) are not for a table read this way.
    bool QueryInBlocks(bool forUpdate = false, bool distinct = false);
    // Ends the current cursor's result and gives its driver handle back, for a table object that stays
    // idle after reading its row; the next query takes a new one.
    void ReleaseCursor();
    // Zeroes every row buffer of the fetched columns.
    void ClearMemberVars();

    // Write the buffers of the current row; blob columns whose definition has neither data nor the null
    // flag are left as stored.
    int Insert();
    bool Update();
    // Writes the updatable buffers into every row of where.
    bool Update(const wxString& where, const wxDbParams& params = wxDbParams());
    bool Delete();
    // An empty where text is refused, so that no call empties a table by accident.
    bool DeleteWhere(const wxString& where, const wxDbParams& params = wxDbParams());
    // Rows of the table, of where when given; 0 on failure.
    unsigned long Count(const wxString& where = wxString(), const wxDbParams& params = wxDbParams());

    // Further cursors over the same buffers: a query on a new cursor leaves the rows of the others.
    wxDbStatement* GetNewCursor(bool setCursor = false);
    // Makes the cursor current; null makes the table's own cursor current.
    bool SetCursor(wxDbStatement* cursor = nullptr);
    bool DeleteCursor(wxDbStatement* cursor);

    wxDb* GetDb() const { return m_db; }
    const wxString& GetTableName() const { return m_tableName; }
    unsigned GetNumberOfColumns() const { return static_cast<unsigned>(m_colDefs.size()); }
    wxDbColDef* GetColDefs() { return m_colDefs.data(); }
    bool IsQueryOnly() const { return m_queryOnly; }

private:
    bool RunQuery(const wxString& where, const wxDbParams& params, bool forUpdate, bool distinct);
    bool CanWrite();
    bool AppendRowWhere(wxString& sql, wxDbParams& params) const;
    bool IsWritten(const wxDbColDef& def, bool forInsert) const;
    void AddColumnValue(const wxDbColDef& def, wxDbParams& params) const;
    bool ReadColumn(wxDbColDef& def, SQLUSMALLINT number);
    // The rows of the current cursor's result when it is read in blocks, else null.
    wxDbRowBlock* BlockOfCursor();
    void TakeBlockRow(const wxDbRowBlock& rows);
    wxString UpdateSql(wxDbParams& params) const;
    bool RecordError(const wxString& sqlState, const wxString& text);

    wxDb* m_db;
    wxString m_tableName;
    wxString m_queryTableName;
    bool m_queryOnly;
    bool m_open = false;
    int m_rowMode = wxDB_ROW_MODE_KEY;
    std::vector<wxDbColDef> m_colDefs;
    wxString m_where;
    wxDbParams m_whereParams;
    wxString m_orderBy;
    bool m_readInBlocks = false;
    // The blocks of the cursors whose last query was read in blocks (they outlive the cursors).
    std::map<const wxDbStatement*, wxDbRowBlock> m_blocks;
    std::unique_ptr<wxDbStatement> m_ownCursor;
    std::vector<std::unique_ptr<wxDbStatement>> m_cursors;
    wxDbStatement* m_cursor = nullptr;
    // Writes run on a statement of their own; the INSERT stays prepared between rows.
    std::unique_ptr<wxDbStatement> m_writer;
    std::unique_ptr<wxDbStatement> m_inserter;
    wxString m_inserterSql;
};
