// The stored alarm sets with the vector groups that put them to use: adding, changing and deleting a set
// together with its group, each in one transaction, and the states of the stored spectra of a group
// judged anew after its set's levels changed.
#pragma once

#include "wxDbVibro/archive/db_vectlevels.h"

#include <functional>

class wxDb;
class wxDbVibroGrEx;
class wxWindow;

// What a judging of stored vectors came to.
enum class eStatesJudged
{
    Unchanged,
    Changed,
    // A state could not be written: the transaction was rolled back, with whatever else it held.
    Failed
};

// Judges every stored vector of the tags of group groupId (0: of the tags of every group with a
// tagvectorgroups row of SubType above 0) against its group's set, rewriting the StateID that changed.
// progress(done, total) follows every row; its false stops the run, keeping what was done. Commits when
// a state changed. No rows: Unchanged, progress never called.
eStatesJudged ReevaluateVectorStates(wxDb* db, SQLUINTEGER groupId,
                                     const std::function<bool(int, int)>& progress);
// The same behind a progress window with an abort button, shown only when there are rows; true when at
// least one stored state changed. failed, when given, tells whether it failed.
bool UpdateVectorsState(wxDb* db, int groupId, wxWindow* parent, bool* failed = nullptr);

// Inserts set as a new row (its ID read back into set.ID) and a new vector group using it, named after
// the set and described by description. Commits; on failure rolls back and logs "Error: add record!".
bool AddLevelSet(wxDbVibroVL& set, const wxString& description);

// Deletes the set of set.ID with the group that uses it (its taggroups and tagvectorgroups rows). Commits;
// on failure rolls back and logs "Error: delete record!". group is positioned on the deleted group.
bool DeleteLevelSet(wxDbVibroVL& set, wxDbVibroGrEx& group);

// What the group of a set held before an edit: whether there was one, and its levels as stored.
struct sLevelSetBefore
{
    bool hasGroup = false;
    sLevelSet levels;
};
// The group of set (found by its ID) as it is before an edit; group is positioned on it and its LongName
// is the set's description.
sLevelSetBefore FindLevelSetGroup(const wxDbVibroVL& set, wxDbVibroGrEx& group);

// Writes an edited set: the description into its group (a group is made when it had none), then the set
// row. When the stored levels differ from before (count or any byte), levelsChanged is set and
// reevaluate runs with the group's ID before the commit; its false tells that it failed. On any failure
// (the re-evaluation's and the commit's too) rolls back and logs "Error: update record!": nothing of the
// edit is stored.
bool StoreChangedLevelSet(wxDbVibroVL& set, wxDbVibroGrEx& group, const sLevelSetBefore& before,
                          const wxString& description, bool& levelsChanged,
                          const std::function<bool(SQLUINTEGER groupId)>& reevaluate);
