// The tests' stand-in for a report reader module (fixture_readeru): it exports the three reader
// factories. What its readers hold, where they say they are and how they fail are read from the process
// configuration, group "/FixtureReader", when a reader is made and, relative to the current path, in
// LoadSettings; they log the operations they were asked for under the same group.
#pragma once

// The base name of the module, as the Driver column of table devices would hold it.
constexpr const char* kFixtureReaderBase = "fixture_reader";
// Its GetName, and so its configuration group.
constexpr const char* kFixtureReaderName = "FixtureReader";
// Its GetTitle.
constexpr const char* kFixtureReaderTitle = "Fixture reader";

// Keys of the group. "Reports" (2): how many records Load lists; record k (from 1) has the report id "Rk",
// the device "Fixture" with id 100 + k, the comment "Fixture record" and the time 10:00 local on March k,
// 2026; the alignment reader's text of record k is "Text k". "Location" ("memory"): GetLocation.
// Failures: "LoadFails" (bool); "GetRecordFails" and "DeleteFails": indices, separated by ",", whose
// GetRecord or DeleteRecord fails. "OptionsLocation": when not empty, ShowOptions confirms and the reader's
// location becomes this text. SaveSettings writes "Location" in the current path. "Calls": the log, one
// "name(arguments);" per operation of Load, Release, GetRecord, DeleteRecord, ClearDevice, ShowOptions,
// LoadSettings and SaveSettings.
