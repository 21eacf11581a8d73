// The machine table with the machine's measurement points, its picture, the unit of its vibration tags and
// its last measurement; stores what a route brings back as scalar rows, archived vectors and measurements.
#pragma once

#include "platform/comp_1/comp_block.h"
#include "platform/odbc/table.h"

#include <wx/buffer.h>
#include <wx/datetime.h>

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class wxBitmap;
class wxDbMechMeas;
class wxDbMechPoints;
class wxDbVibroAs;
class wxDbVibroAv;
class wxDbVibroGrEx;
class wxDbVibroTg;
class wxVectorData;
struct sLevelSet;
struct sMechPrefetch;
struct sMechRead;

// Point and measurement states written and read here; codes below 16 are measurement states.
enum
{
    MECH_STATE_NORMAL = 0,
    MECH_STATE_WARNING = 2,
    MECH_STATE_ALARM = 8,
    MECH_STATE_NONE = 142
};

// One measurement point of the machine, as its mechpoints row gives it. Before InsertWithPoints and
// UpdateWithPoints the four vector entries hold the ids of the vector groups that take each kind (0: the
// kind is not kept); after them, and after loading, the ids of the point's tags of each kind (0: none).
struct sMechPoint
{
    // Name, or TextID when Name is empty.
    wxString name;
    wxString textId;
    SQLUINTEGER tagId = 0;
    SQLUINTEGER spTagId = 0;
    SQLUINTEGER trTagId = 0;
    SQLUINTEGER espTagId = 0;
    SQLUINTEGER etrTagId = 0;
    SQLUINTEGER bearId = 0;
    double rotFactor = 1.0;
    double optFactor = 0;
    wxString optName;
    SQLUINTEGER rawAcqSetId = 0;
    SQLUINTEGER envAcqSetId = 0;
};

// An archived row of a point at a measurement's time: a scalar row's value and state, or a spectrum's
// state (value 0), with the ID of the stored row.
struct sPointRow
{
    double value = 0;
    SQLUINTEGER state = 0;
    SQLBIGINT row = 0;
};
// A point's archived rows by tag: of several rows of a tag at one time, the first stored counts.
using sPointRowMap = std::map<SQLUINTEGER, sPointRow>;
// Keeps row as tag's row of rows unless a row stored before it is there.
void KeepFirstStored(sPointRowMap& rows, SQLUINTEGER tag, const sPointRow& row);

class wxDbMechanism : public wxDbTable
{
public:
    // tableName is "machinery".
    wxDbMechanism(wxDb* db, const wxString& tableName, bool updatable);
    ~wxDbMechanism() override;

    // The machine rows of the where clause. From the second row on, GetNext serves the points, the last
    // measurement, the own tags and the unit of every machine of the query from a few statements run for
    // all of them at once; the first row (often the only one) is read machine by machine.
    bool Query(bool forUpdate = false, bool distinct = false) override;
    // For a caller that takes every row: the first row comes from the prefetch as well.
    void SetPrefetchFirstRow(bool first) { m_prefetchFrom = first ? 1 : 2; }

    // The next machine with its picture, points, vibration unit and last measurement; false at the end.
    bool GetNext();
    // Point measurements of one visit: one per point and one more per point with an envelope tag.
    int GetMeasureCount() const;

    // values: one per point in the order of the points, negative for a point not measured. A count that
    // differs from the points is refused before anything is written. The caller commits or rolls back.
    bool AddMeasure(const wxDateTime& time, const std::vector<double>& values, const wxString& comment,
                    const wxString& master, const wxString& deviceName, SQLUINTEGER deviceId);
    // A new measurement, or an update of the one at the same time.
    bool StoreMeasurement(wxDbMechMeas& row, const std::vector<double>& values);
    bool UpdateMeasurement(wxDbMechMeas& row, const std::vector<double>& values, const wxDateTime& time);
    // Archives the waveform or spectrum of point index, with a spectrum's state from its group's levels.
    bool SaveVectorMeasure(const wxDateTime& time, const sCompBlock& block, int index,
                           const wxString& reason);
    // Values (NaN none) and states (142 none) of the points at time; either output may be null. False when no
    // point has a value.
    bool GetMeasurementValues(const wxDateTime& time, std::vector<double>* values,
                              std::vector<SQLINTEGER>* states);
    bool LoadLastMeasurement();
    // What LoadLastMeasurement reads, for every machine of machines (by ID) among the rows of the where
    // clause of the last query, in one statement: the newest measurement, the values and spectrum states of
    // the points at its time and the states of the own tags. Machines not in machines are left out. False
    // when the statement failed.
    bool ReadLastMeasurements(std::unordered_map<SQLUINTEGER, sMechRead>& machines);
    // The last measurement as ReadLastMeasurements read it for this machine, in place of LoadLastMeasurement,
    // with its result.
    bool TakeMeasurementRead(const sMechRead& read);

    // State of a point value against the machine's limits.
    int GetPointState(double value) const;

    // Writes the new machine: its row, the vibration group "<ID>_V" with the machine's limits, its
    // equipments row, then every point with its value tag "<ID>_V_<i>" and the vector tags of its kinds.
    // 1 on success; otherwise the code of the first insert that failed, and the caller rolls back: 28 only
    // when the TextID is stored already, before anything else is written; a row of another client holding
    // the machine's ID (or the ID of its equipment, group or tags) is a failure, reported. Nothing is
    // committed.
    int InsertWithPoints();
    // Brings the stored points, their tags, the vibration group and the equipments row in line with the
    // record, adds the points past the stored ones, re-rates the stored measurements with the present
    // limits and refreshes the state. False at the first failed step; the caller rolls back. The record
    // must hold at least as many points as are stored.
    bool UpdateWithPoints();
    // Deletes the measurement of row (positioned on it, updatable) with the archived values of its time;
    // the state is refreshed when it was the latest. The result of deleting the row.
    bool DeleteMeasurement(wxDbMechMeas& row);
    // The name of the machine's vibration standard (empty when its class or standard is not found) into
    // name and as the result; classNumber takes the class's number when the class is found.
    wxString GetStandard(wxString& name, int& classNumber);
    // The picture decoded, rescaled when a width or height above 0 differs from its own; null when there is
    // none or it does not decode. In wxDbVibroGui.
    std::unique_ptr<wxBitmap> GetImage(int width, int height) const;
    // The picture's new bytes (Size their count); false when buffer is empty, which removes the picture.
    bool SetImage(const wxMemoryBuffer& buffer);
    // Every column of other's machine row and its picture; the points and measurements stay.
    void CopyFrom(const wxDbMechanism& other);
    // What other's last GetNext read, taken over: the row, its picture, points, unit and last
    // measurement; other keeps its row and loses the rest until its next row.
    void TakeRead(wxDbMechanism& other);
    // Points that keep at least one kind of vector.
    int GetVectorPointsCount() const;
    // ShortName of the machine's node in table treetable; empty when there is none.
    wxString GetTreeName();

    wxString GetIdNum() const;
    wxString GetIdFac() const;
    wxString GetVendor() const;
    wxString GetMaster() const;
    wxString GetMasterVibro() const;
    wxString GetMasterCenter() const;
    wxString GetMasterBalance() const;
    wxString GetMasterTermo() const;
    // Dates at local midnight; the setters keep the calendar date of the moment in local time.
    wxDateTime GetOutputDate() const;
    wxDateTime GetRepairDate() const;
    wxDateTime GetLastRepairDate() const;
    void SetOutputDate(const wxDateTime& date);
    void SetRepairDate(const wxDateTime& date);
    void SetLastRepairDate(const wxDateTime& date);

    // Null when the machine table did not open.
    wxDbMechPoints* GetPointsTable() const { return PointsTable(); }
    // The points, for the properties panel to edit before a write.
    std::vector<sMechPoint>& GetPoints() { return m_points; }
    size_t GetPointCount() const { return m_points.size(); }
    const sMechPoint& GetPoint(size_t i) const { return m_points[i]; }
    const std::vector<unsigned char>& GetPicture() const { return m_picture; }
    // The unit of the machine's vibration group.
    const wxString& GetUnit() const { return m_unitText; }

    SQLUINTEGER GetLastMeasureId() const { return m_lastId; }
    SQLINTEGER GetLastResourceAt() const { return m_lastResourceAt; }
    const wxDateTime& GetLastTime() const { return m_lastTime; }
    const std::vector<double>& GetLastValues() const { return m_lastValues; }
    const std::vector<SQLINTEGER>& GetLastStates() const { return m_lastStates; }
    double GetLastMaxValue() const { return m_lastMax; }
    SQLINTEGER GetMeasureState() const { return m_measureState; }

    wxString GetTextID() const;

    SQLUINTEGER ID = 0;
    SQLUINTEGER Class_ID = 0;
    char id_num[240] = {};
    char id_fac[240] = {};
    char vendor[240] = {};
    char master[240] = {};
    // Bytes of the picture in Image.
    SQLUINTEGER Size = 0;
    // 1 acceleration, 3 displacement, other values velocity.
    SQLINTEGER AVS = 0;
    // Warning and alarm limits of the point values.
    double Hi = 0;
    double HiHi = 0;
    SQLINTEGER life_time = 0;
    SQL_DATE_STRUCT date_output{};
    SQLINTEGER permanent_working = 0;
    SQLINTEGER good_period_d = 0;
    SQLINTEGER prev_period_d = 0;
    SQLINTEGER good_period_r = 0;
    SQLINTEGER prev_period_r = 0;
    // The machine's text id on collectors.
    char TextID[32] = {};
    // Nominal speed, rpm.
    double rot_speed = 0;
    SQL_DATE_STRUCT date_repair{};
    SQL_DATE_STRUCT date_service{};
    SQL_DATE_STRUCT date_ctrl{};
    SQLINTEGER repair_period = 0;
    SQL_DATE_STRUCT date_last_repair{};
    char master_vibro[240] = {};
    char master_center[240] = {};
    char master_balance[240] = {};
    char master_termo[240] = {};
    SQLUINTEGER raw_acq_set_id = 0;
    SQLUINTEGER env_acq_set_id = 0;

private:
    bool ReadPicture();
    // The picture as the value of column Image for the next write, and back to "left as stored".
    void BindPicture();
    void UnbindPicture();
    // What InsertWithPoints and UpdateWithPoints write after the machine row.
    int InsertParts();
    // Logs that a row of another client holds a key of this machine's rows; wxDB_FAILURE.
    int ReportTakenKey();
    bool UpdateParts();
    // The vibration group of the machine, inserted; Insert's code.
    int InsertVibrationGroup(wxDbVibroGrEx& group);
    // A tag of point into groupId named name; Insert's code, with the new tag's id in id.
    int InsertTag(wxDbVibroTg& tags, const wxString& name, SQLUINTEGER groupId, const sMechPoint& point,
                  SQLUINTEGER& id);
    // A new point row: the value tag and the tags of the kinds the point keeps, then the row; the entries
    // become tag ids. Insert's code of the first failure, 1 when all succeeded.
    int InsertPoint(size_t i, SQLUINTEGER groupId, wxDbVibroTg& tags);
    void FillPointRow(const sMechPoint& point);
    // The stored points in the order they were read, paired with the first points of the record.
    bool UpdateStoredPoints(wxDbVibroTg& tags, size_t& storedCount);
    // The state of each stored spectrum of the tag against the levels of groupId, rewritten where it
    // changed. Rows without data and vectors that do not read are left as they are.
    bool RerateSpectra(SQLUINTEGER tagId, SQLUINTEGER groupId);
    // The states of the stored measurements and their scalar rows against the present Hi and HiHi.
    bool RerateMeasurements();
    // The state of vector against the band levels of groupId; false when the group has none or the band
    // values cannot be computed.
    bool SpectrumState(wxVectorData& vector, SQLUINTEGER groupId, SQLUINTEGER& state);
    static bool BandState(wxVectorData& vector, const sLevelSet& levels, char quantity, SQLUINTEGER& state);
    void ReadPoints();
    // Gives back the driver handles of the tables the machine reads through.
    void ReleaseReaders();
    static sMechPoint PointOf(const wxDbMechPoints& row);
    void ReadUnitText();
    // The unit text of the group row just read.
    static wxString UnitOf(wxDbVibroGrEx& group);
    // The points, the last measurement's row and values, the own tags and the unit of every machine of
    // the where clause of the last query, read in a few statements; false when any of them failed.
    bool Prefetch();
    // The current machine's parts from the prefetch; false when the machine is not in it.
    bool TakePrefetched();
    // The values of the points from scalar rows by tag, raised to the states of their spectra (by tag) where
    // those are higher level states.
    bool TakeMeasurementRows(const sPointRowMap& rows, const sPointRowMap& spectra,
                             std::vector<double>* values, std::vector<SQLINTEGER>* states);
    // What a measurement of the machine shows beside its row: the scalar rows of the points by tag, the
    // states of the points' spectra by tag (a spectrum without data counts as none), and the state of the
    // newest scalar row of each own tag that has one.
    struct sPointRows
    {
        sPointRowMap scalars;
        sPointRowMap spectra;
        std::vector<SQLINTEGER> ownStates;
    };
    // The point rows at stamp (none when stamp is null) and, when ownTags is true, the own tags' states, in
    // one statement; false when it failed.
    bool ReadPointRows(const SQL_TIMESTAMP_STRUCT* stamp, bool ownTags, sPointRows& rows);
    // The own tags' states into the measurement state: a level state replaces one that is not, a higher
    // level state a lower one.
    void TakeOwnTagStates(const std::vector<SQLINTEGER>& states);
    void ResetLastMeasurement();
    bool CheckValues(const std::vector<double>& values) const;
    // Inserts the scalar row of point i; value and state given.
    bool InsertScalar(const wxDbMechMeas& row, size_t i, double value, int state, wxDbVibroAs& scalars);
    void TakeLastMeasurement(const wxDbMechMeas& row);

    // The tables the machine reads and writes through, opened on first use and kept: opening one asks
    // the server about its schema, which would cost more than the reads of a machine.
    wxDbMechMeas& MeasureReader();
    wxDbMechMeas& MeasureWriter();
    wxDbVibroAs& ScalarWriter();
    wxDbVibroAv& VectorWriter();
    wxDbVibroTg& TagReader();
    wxDbVibroGrEx& GroupReader();

    std::unique_ptr<wxDbMechMeas> m_measureReader;
    std::unique_ptr<wxDbMechMeas> m_measureWriter;
    std::unique_ptr<wxDbVibroAs> m_scalarWriter;
    std::unique_ptr<wxDbVibroAv> m_vectorWriter;
    std::unique_ptr<wxDbVibroTg> m_tagReader;
    std::unique_ptr<wxDbVibroGrEx> m_groupReader;

    std::vector<unsigned char> m_picture;
    // The points table, made on first use: most machine objects take their points from a read of many.
    wxDbMechPoints* PointsTable() const;
    bool m_opened = false;
    mutable std::unique_ptr<wxDbMechPoints> m_pointsTable;
    std::vector<sMechPoint> m_points;
    wxString m_unitText;

    SQLUINTEGER m_lastId = 0;
    SQLINTEGER m_lastResourceAt = 0;
    wxDateTime m_lastTime;
    std::vector<double> m_lastValues;
    std::vector<SQLINTEGER> m_lastStates;
    double m_lastMax = 0;
    SQLINTEGER m_measureState = MECH_STATE_NONE;

    // Rows fetched since the last Query, the row that prefetches, whether the query may be prefetched, and
    // what was prefetched.
    int m_rowsSinceQuery = 0;
    int m_prefetchFrom = 2;
    bool m_prefetchable = false;
    std::unique_ptr<sMechPrefetch> m_prefetch;
    // Whether the tags table has the server's column of own tags (a database made before has not), learnt
    // at the first read of many machines.
    std::optional<bool> m_ownTagColumn;
};
