// Rows of a plant for tests and benchmarks: equipment trees, node types, tree nodes, machines, their points,
// tags and instruments, written with bound values, the rows of one table in as few statements as they allow.
// The builder names the tables it fills, so the database test case empties them before and after every test
// without a list of its own.
#pragma once

#include "platform/odbc/connection.h"
#include "platform/odbc/parameters.h"

#include <deque>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class PlantRows
{
public:
    // One row: the columns its maker names and those set after, each once (a second value replaces the
    // first); the others take the schema's defaults.
    class Row
    {
    public:
        template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
        Row& Set(const char* column, T value)
        {
            if constexpr (std::is_floating_point_v<T>)
                return Put(column, static_cast<double>(value));
            else
                return Put(column, static_cast<long long>(value));
        }
        Row& Set(const char* column, const wxString& text) { return Put(column, text); }
        Row& Set(const char* column, const char* text) { return Put(column, wxString::FromUTF8(text)); }
        Row& Long(const wxString& longName) { return Set("LongName", longName); }

    private:
        friend class PlantRows;
        using Value = std::variant<long long, double, wxString>;

        Row() = default;

        Row& Put(const char* column, Value value)
        {
            for (auto& [name, stored] : m_values)
            {
                if (name == column)
                {
                    stored = std::move(value);
                    return *this;
                }
            }
            m_values.emplace_back(column, std::move(value));
            return *this;
        }

        bool SameColumns(const Row& other) const
        {
            if (other.m_values.size() != m_values.size())
                return false;
            for (size_t i = 0; i < m_values.size(); ++i)
            {
                if (other.m_values[i].first != m_values[i].first)
                    return false;
            }
            return true;
        }

        void Bind(wxDbParams& params) const
        {
            for (const auto& column : m_values)
            {
                const Value& value = column.second;
                if (const auto* integer = std::get_if<long long>(&value))
                    params.AddLong(*integer);
                else if (const auto* real = std::get_if<double>(&value))
                    params.AddDouble(*real);
                else
                    params.AddText(std::get<wxString>(value));
            }
        }

        std::vector<std::pair<std::string, Value>> m_values;
    };

    // A tree (Type 2: of equipment) whose nodes are rows of treetable.
    Row& Tree(unsigned id, const wxString& name)
    {
        return Add("trees").Set("ID", id).Set("ShortName", name).Set("TableName", "treetable").Set("Type", 2);
    }
    // A node type of the equipment trees (TypeID 2) whose nodes go below nodes of type parent (0: at the
    // top), with its own rows in table, made by the node plug-in module.
    Row& NodeType(unsigned id, unsigned parent, const wxString& name, const wxString& table,
                  const wxString& module)
    {
        return Add("nodetypes")
            .Set("ID", id)
            .Set("TypeID", 2)
            .Set("ParentID", parent)
            .Set("ShortName", name)
            .Set("TableName", table)
            .Set("DllName", module);
    }
    // A node of tree below the node parent (0: at the top), of node type type.
    Row& Node(unsigned id, unsigned parent, unsigned type, const wxString& name, unsigned tree = 1)
    {
        return Add("treetable")
            .Set("ID", id)
            .Set("ParentID", parent)
            .Set("NodeTypeID", type)
            .Set("ShortName", name)
            .Set("TreeID", tree);
    }
    Row& Machine(unsigned id, const wxString& textId)
    {
        return Add("machinery").Set("ID", id).Set("TextID", textId);
    }
    // A measuring point of machine; its ID comes from the server unless set.
    Row& Point(unsigned machine, const wxString& textId)
    {
        return Add("mechpoints").Set("mech_id", machine).Set("TextID", textId);
    }
    // A tag of equipment (a machine); its ID comes from the server unless set.
    Row& Tag(unsigned equipment, const wxString& name)
    {
        return Add("tags").Set("EquipmentID", equipment).Set("ShortName", name);
    }

    // An instrument of devices Type type (0 route collector, 1 balancing, 2 alignment, 3 thermal imager,
    // 4 off-route) whose plug-in has the base name driver.
    Row& Device(unsigned id, const wxString& name, const wxString& driver, int type)
    {
        return Add("devices").Set("ID", id).Set("ShortName", name).Set("Driver", driver).Set("Type", type);
    }

    // Writes the rows added since the last call and commits: table by table in the order of their first
    // rows, each table's rows in the order they were added, a run of rows of the same columns in
    // statements of up to 500 rows. False, with the statement and the server's error in Error(), when one
    // fails; the rows after it stay unwritten.
    bool Store(wxDb& db)
    {
        for (auto& [table, rows] : m_pending)
        {
            while (!rows.empty())
            {
                size_t count = 1;
                while (count < rows.size() && count < 500 && rows[count].SameColumns(rows.front()))
                    ++count;
                if (!Insert(db, table, rows, count))
                    return false;
                rows.erase(rows.begin(), rows.begin() + static_cast<long>(count));
            }
        }
        m_pending.clear();
        return true;
    }

    const wxString& Error() const { return m_error; }

    // The tables the builder fills.
    static const std::vector<const char*>& Tables()
    {
        static const std::vector<const char*> tables = {"trees",      "nodetypes", "treetable", "machinery",
                                                        "mechpoints", "tags",      "devices"};
        return tables;
    }

private:
    Row& Add(const char* table)
    {
        for (auto& [name, rows] : m_pending)
        {
            if (name == table)
                return rows.emplace_back(Row());
        }
        return m_pending.emplace_back(table, std::deque<Row>()).second.emplace_back(Row());
    }

    // The first count rows in one statement.
    bool Insert(wxDb& db, const std::string& table, const std::deque<Row>& rows, size_t count)
    {
        const Row& first = rows.front();
        wxString sql = "INSERT INTO " + table + " (";
        wxString marks = "(";
        for (size_t i = 0; i < first.m_values.size(); ++i)
        {
            sql += (i ? ", " : "") + first.m_values[i].first;
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES ";
        wxDbParams params;
        for (size_t row = 0; row < count; ++row)
        {
            sql += (row ? ", " : "") + marks + ")";
            rows[row].Bind(params);
        }
        if (db.ExecSql(sql, params) && db.CommitTrans())
            return true;
        m_error = sql + ": " + db.GetErrorText(wxDB_MAX_ERROR_HISTORY - 1);
        db.RollbackTrans();
        return false;
    }

    // The rows not yet written, by table; deques keep a row where it is while more are added.
    std::deque<std::pair<std::string, std::deque<Row>>> m_pending;
    wxString m_error;
};
