-- Plant database schema: every table of the system, in the order of the modules that own them.

-- Database access layer: the plant tables. Text columns hold what their program buffers hold (the buffer
-- size less 2 bytes, in characters, so every stored text fits); dates are local time with milliseconds.

CREATE TABLE general (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(28) NOT NULL DEFAULT '',
    LongName VARCHAR(252) NOT NULL DEFAULT '',
    Value VARCHAR(252) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE units (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Quantity VARCHAR(62) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE colors (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(30) NOT NULL DEFAULT '',
    LongName VARCHAR(70) NOT NULL DEFAULT '',
    RGB INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE vibrodbell (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    ZeroLevel DOUBLE NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE equipments (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    DepartmentID INT UNSIGNED NOT NULL DEFAULT 0,
    ServerID INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(94) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Path VARCHAR(78) NOT NULL DEFAULT '',
    Passive TINYINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE tags (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    EquipmentID INT UNSIGNED NOT NULL DEFAULT 0,
    GroupID INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(30) NOT NULL DEFAULT '',
    LongName VARCHAR(252) NOT NULL DEFAULT '',
    Path VARCHAR(508) NOT NULL DEFAULT '',
    Mask INT UNSIGNED NOT NULL DEFAULT 0,
    Formula VARCHAR(1022) NOT NULL DEFAULT '',
    IsArchive TINYINT UNSIGNED NOT NULL DEFAULT 1,
    -- 1 for a machine's own tag: one not named as its points' tags are, with the machine's ID, "_V_" and a
    -- suffix. Kept by the server and left out of SELECT * and of inserts; its index finds the own tags of
    -- many machines without comparing the names of all their tags.
    OwnTag TINYINT AS (ShortName NOT LIKE CONCAT(EquipmentID, '!_V!_%') ESCAPE '!') VIRTUAL INVISIBLE,
    KEY tags_equipment (EquipmentID, ShortName),
    KEY tags_own (EquipmentID, OwnTag),
    KEY tags_group (GroupID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE archivescalar (
    Time DATETIME(3) NOT NULL,
    TAGID INT UNSIGNED NOT NULL DEFAULT 0,
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Value DOUBLE NOT NULL DEFAULT 0,
    StateID INT UNSIGNED NOT NULL DEFAULT 0,
    Reason VARCHAR(126) NOT NULL DEFAULT '',
    -- The value and state ride in the index, so that the rows of many points at one time are read from it
    -- alone (a machine's last measurement, the tree's state roll-up).
    KEY archivescalar_tag_time (TAGID, Time, StateID, Value)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE archivevector (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TAGID INT UNSIGNED NOT NULL DEFAULT 0,
    Time DATETIME(3) NOT NULL,
    StateID INT UNSIGNED NOT NULL DEFAULT 0,
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Value LONGBLOB NULL,
    Reason VARCHAR(126) NOT NULL DEFAULT '',
    Type INT UNSIGNED NOT NULL DEFAULT 0,
    -- The state and size ride in the index: whether a point's spectrum at a time raises its state is read
    -- from it alone, without the row beside the data.
    KEY archivevector_tag_time (TAGID, Time, StateID, Size)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE docs (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    NodeID INT UNSIGNED NOT NULL DEFAULT 0,
    Time DATETIME(3) NOT NULL,
    File VARCHAR(238) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Data LONGBLOB NULL,
    Author VARCHAR(238) NOT NULL DEFAULT '',
    Comment VARCHAR(238) NOT NULL DEFAULT '',
    Type INT UNSIGNED NOT NULL DEFAULT 0,
    KEY docs_node (NodeID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE taggroups (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(30) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Type INT UNSIGNED NOT NULL DEFAULT 0,
    Deadband DOUBLE NOT NULL DEFAULT 0,
    Period DOUBLE NOT NULL DEFAULT 0,
    Access INT UNSIGNED NOT NULL DEFAULT 0,
    IsService TINYINT UNSIGNED NOT NULL DEFAULT 0,
    IsEvent TINYINT UNSIGNED NOT NULL DEFAULT 0,
    Format VARCHAR(30) NOT NULL DEFAULT '',
    OnDeadband INT UNSIGNED NOT NULL DEFAULT 0,
    -- A machine's vibration group is found by its name "<machine ID>_V".
    KEY taggroups_name (ShortName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE TAGDiscretGroups (
    GroupID INT UNSIGNED NOT NULL PRIMARY KEY,
    OnStateID INT UNSIGNED NOT NULL DEFAULT 0,
    OffStateID INT UNSIGNED NOT NULL DEFAULT 0,
    ToOnEventID INT UNSIGNED NOT NULL DEFAULT 0,
    ToOffEventID INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE taganaloggroups (
    GroupID INT UNSIGNED NOT NULL PRIMARY KEY,
    UnitID INT UNSIGNED NOT NULL DEFAULT 0,
    MinV DOUBLE NOT NULL DEFAULT 0,
    MaxV DOUBLE NOT NULL DEFAULT 0,
    A DOUBLE NOT NULL DEFAULT 1,
    B DOUBLE NOT NULL DEFAULT 0,
    LoLo DOUBLE NOT NULL DEFAULT 0,
    Lo DOUBLE NOT NULL DEFAULT 0,
    Hi DOUBLE NOT NULL DEFAULT 0,
    HiHi DOUBLE NOT NULL DEFAULT 0,
    OnPrevent INT UNSIGNED NOT NULL DEFAULT 0,
    OnAlarm INT UNSIGNED NOT NULL DEFAULT 0,
    OnNormal INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE tagvectorgroups (
    GroupID INT UNSIGNED NOT NULL PRIMARY KEY,
    SubType INT UNSIGNED NOT NULL DEFAULT 0,
    IsFile TINYINT UNSIGNED NOT NULL DEFAULT 0,
    LevelID INT UNSIGNED NOT NULL DEFAULT 0,
    OnPrevent INT UNSIGNED NOT NULL DEFAULT 0,
    OnAlarm INT UNSIGNED NOT NULL DEFAULT 0,
    OnNormal INT UNSIGNED NOT NULL DEFAULT 0,
    KEY tagvectorgroups_level (LevelID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Value: Size doubles, little-endian (band edge, warning, alarm per band, then the last edge).
CREATE TABLE vectlevels (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(78) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    AVS VARCHAR(6) NOT NULL DEFAULT 'A',
    Value BLOB NULL,
    IsByMax INT UNSIGNED NOT NULL DEFAULT 0,
    InDb INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE images (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IsIcon INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Image MEDIUMBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE scalarstates (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    ShortName VARCHAR(30) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    ColorID INT UNSIGNED NOT NULL DEFAULT 0,
    IsValid INT UNSIGNED NOT NULL DEFAULT 0,
    IconID INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Configuration files kept in the database, one row a line; LineNo keeps the lines in the file's order,
-- which decides the group each key belongs to.
CREATE TABLE userconf (
    AppName VARCHAR(62) NOT NULL DEFAULT '',
    String VARCHAR(1022) NOT NULL DEFAULT '',
    User VARCHAR(62) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    KEY userconf_file (AppName, User, LineNo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE rootconf (
    AppName VARCHAR(62) NOT NULL DEFAULT '',
    String VARCHAR(1022) NOT NULL DEFAULT '',
    LineNo INT NOT NULL DEFAULT 0,
    KEY rootconf_file (AppName, LineNo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE trees (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(82) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    TableName VARCHAR(28) NOT NULL DEFAULT '',
    HasState INT NOT NULL DEFAULT 0,
    Type INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE nodetypes (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IconID INT UNSIGNED NOT NULL DEFAULT 0,
    TypeID INT UNSIGNED NOT NULL DEFAULT 0,
    ParentID INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(82) NOT NULL DEFAULT '',
    LongName VARCHAR(126) NOT NULL DEFAULT '',
    TableName VARCHAR(28) NOT NULL DEFAULT '',
    DllName VARCHAR(28) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The nodes of a tree; trees.TableName names this table or another of the same form.
CREATE TABLE treetable (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT,
    ParentID INT UNSIGNED NOT NULL DEFAULT 0,
    NodeTypeID INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(94) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    State INT UNSIGNED NOT NULL DEFAULT 0,
    TreeID INT UNSIGNED NOT NULL DEFAULT 0,
    ImageID INT UNSIGNED NOT NULL DEFAULT 0,
    IconID INT UNSIGNED NOT NULL DEFAULT 0,
    PosX INT NOT NULL DEFAULT 0,
    PosY INT NOT NULL DEFAULT 0,
    PtrX INT NOT NULL DEFAULT 0,
    PtrY INT NOT NULL DEFAULT 0,
    Font VARCHAR(58) NOT NULL DEFAULT '',
    FgColor INT UNSIGNED NOT NULL DEFAULT 0,
    BgColor INT UNSIGNED NOT NULL DEFAULT 0,
    PRIMARY KEY (ID, ParentID, NodeTypeID),
    KEY treetable_parent (ParentID),
    KEY treetable_tree (TreeID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE devices (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Driver VARCHAR(38) NOT NULL DEFAULT '',
    Type INT NOT NULL DEFAULT 0,
    KEY devices_type (Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE machinery (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Class_ID INT UNSIGNED NOT NULL DEFAULT 0,
    id_num VARCHAR(238) NOT NULL DEFAULT '',
    id_fac VARCHAR(238) NOT NULL DEFAULT '',
    vendor VARCHAR(238) NOT NULL DEFAULT '',
    master VARCHAR(238) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Image LONGBLOB NULL,
    AVS INT NOT NULL DEFAULT 0,
    Hi DOUBLE NOT NULL DEFAULT 0,
    HiHi DOUBLE NOT NULL DEFAULT 0,
    life_time INT NOT NULL DEFAULT 0,
    date_output DATE NULL,
    permanent_working INT NOT NULL DEFAULT 0,
    good_period_d INT NOT NULL DEFAULT 0,
    prev_period_d INT NOT NULL DEFAULT 0,
    good_period_r INT NOT NULL DEFAULT 0,
    prev_period_r INT NOT NULL DEFAULT 0,
    TextID VARCHAR(30) NOT NULL DEFAULT '',
    rot_speed DOUBLE NOT NULL DEFAULT 0,
    date_repair DATE NULL,
    date_service DATE NULL,
    date_ctrl DATE NULL,
    repair_period INT NOT NULL DEFAULT 0,
    date_last_repair DATE NULL,
    master_vibro VARCHAR(238) NOT NULL DEFAULT '',
    master_center VARCHAR(238) NOT NULL DEFAULT '',
    master_balance VARCHAR(238) NOT NULL DEFAULT '',
    master_termo VARCHAR(238) NOT NULL DEFAULT '',
    raw_acq_set_id INT UNSIGNED NOT NULL DEFAULT 0,
    env_acq_set_id INT UNSIGNED NOT NULL DEFAULT 0,
    UNIQUE KEY machinery_textid (TextID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE mechpoints (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    mech_id INT UNSIGNED NOT NULL DEFAULT 0,
    tag_id INT UNSIGNED NOT NULL DEFAULT 0,
    Name VARCHAR(238) NOT NULL DEFAULT '',
    TextID VARCHAR(30) NOT NULL DEFAULT '',
    tr_tag_id INT UNSIGNED NOT NULL DEFAULT 0,
    sp_tag_id INT UNSIGNED NOT NULL DEFAULT 0,
    etr_tag_id INT UNSIGNED NOT NULL DEFAULT 0,
    esp_tag_id INT UNSIGNED NOT NULL DEFAULT 0,
    bear_id INT UNSIGNED NOT NULL DEFAULT 0,
    rot_factor DOUBLE NOT NULL DEFAULT 1,
    opt_factor DOUBLE NOT NULL DEFAULT 0,
    opt_name VARCHAR(30) NOT NULL DEFAULT '',
    raw_acq_set_id INT UNSIGNED NOT NULL DEFAULT 0,
    env_acq_set_id INT UNSIGNED NOT NULL DEFAULT 0,
    KEY mechpoints_machine (mech_id, ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per measurement of a machine; the newest is found by (MechID, Time).
CREATE TABLE mechmeasures (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MechID INT UNSIGNED NOT NULL DEFAULT 0,
    Time DATETIME(3) NOT NULL,
    master VARCHAR(238) NOT NULL DEFAULT '',
    ResourceAt INT NOT NULL DEFAULT 0,
    MaxVal DOUBLE NOT NULL DEFAULT 0,
    StateID INT UNSIGNED NOT NULL DEFAULT 0,
    IsFirst INT NOT NULL DEFAULT 0,
    Comment VARCHAR(238) NOT NULL DEFAULT '',
    DeviceName VARCHAR(62) NOT NULL DEFAULT '',
    DeviceID INT UNSIGNED NOT NULL DEFAULT 0,
    KEY mechmeasures_machine_time (MechID, Time)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE routs (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    dev_id INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Points INT NOT NULL DEFAULT 0,
    KEY routs_device (dev_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE routmechs (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    rout_id INT UNSIGNED NOT NULL DEFAULT 0,
    mech_id INT UNSIGNED NOT NULL DEFAULT 0,
    KEY routmechs_route (rout_id, ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The labels of a node's scheme picture: ID is the tree node's ID, one row per label.
CREATE TABLE mnemo (
    ID INT UNSIGNED NOT NULL DEFAULT 0,
    TagID INT UNSIGNED NOT NULL DEFAULT 0,
    ShortName VARCHAR(238) NOT NULL DEFAULT '',
    PosX INT NOT NULL DEFAULT 0,
    PosY INT NOT NULL DEFAULT 0,
    PtrX INT NOT NULL DEFAULT 0,
    PtrY INT NOT NULL DEFAULT 0,
    Format VARCHAR(28) NOT NULL DEFAULT '',
    Font VARCHAR(58) NOT NULL DEFAULT '',
    FgColor INT UNSIGNED NOT NULL DEFAULT 0,
    BgColor INT UNSIGNED NOT NULL DEFAULT 0,
    Type INT NOT NULL DEFAULT 0,
    Reserved INT NOT NULL DEFAULT 0,
    KEY mnemo_node (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The parameters of equipment nodes: ID is the tree node's ID, one row per name and value, in list order.
-- Grouping nodes (node type TableName "container") keep theirs in table container.
CREATE TABLE container (
    ID INT UNSIGNED NOT NULL DEFAULT 0,
    Name VARCHAR(82) NOT NULL DEFAULT '',
    Value VARCHAR(254) NOT NULL DEFAULT '',
    KEY container_node (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE plantparams (
    ID INT UNSIGNED NOT NULL DEFAULT 0,
    Name VARCHAR(82) NOT NULL DEFAULT '',
    Value VARCHAR(254) NOT NULL DEFAULT '',
    KEY plantparams_node (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The calculation types of computed parameters: function Func of the computation library DLL, applying to
-- waveforms (isT > 0) or spectra (isF > 0), with the descriptions of its leading parameters.
CREATE TABLE CalcTypes (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(28) NOT NULL DEFAULT '',
    LongName VARCHAR(78) NOT NULL DEFAULT '',
    DLL VARCHAR(78) NOT NULL DEFAULT '',
    Func VARCHAR(28) NOT NULL DEFAULT '',
    isT INT NOT NULL DEFAULT 0,
    isF INT NOT NULL DEFAULT 0,
    CalcType INT NOT NULL DEFAULT 0,
    Param1Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param2Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param3Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param4Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param5Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param6Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param7Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param8Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param9Desc VARCHAR(8) NOT NULL DEFAULT '',
    Param10Desc VARCHAR(8) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The current value of every tag (TAGID the tag's ID) and the current vector of vector tags, as the
-- acquisition leaves them; the program only reads them.
CREATE TABLE invalues (
    TAGID INT UNSIGNED NOT NULL PRIMARY KEY,
    Time DATETIME(3) NOT NULL,
    Value DOUBLE NOT NULL DEFAULT 0,
    StateID INT UNSIGNED NOT NULL DEFAULT 0,
    ms INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE invector (
    TAGID INT UNSIGNED NOT NULL PRIMARY KEY,
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Value LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Machine node: the vibration standards and the classes of machines each defines (rated quantity AVS 1
-- acceleration, 2 velocity, 3 displacement, with the class's warning and alarm limits). Standard 0 means
-- limits entered by hand.
CREATE TABLE vibrostandards (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    Name VARCHAR(238) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE mechclasses (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ClassID INT NOT NULL DEFAULT 0,
    StandID INT NOT NULL DEFAULT 0,
    LongName VARCHAR(238) NOT NULL DEFAULT '',
    AVS INT NOT NULL DEFAULT 0,
    Hi DOUBLE NOT NULL DEFAULT 0,
    HiHi DOUBLE NOT NULL DEFAULT 0,
    KEY mechclasses_standard (StandID, AVS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Machine node: the bearing catalogue. gost_name tells the standard of a designation (0 ISO, 1 GOST,
-- 2 unspecified); the two conversion tables turn an ISO type code and series digit into GOST ones
-- (GostType -1 in bearserbasetogost: for every type). Table names are matched without regard to case.
CREATE TABLE bearnmarks (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    NameP VARCHAR(18) NOT NULL DEFAULT '',
    Din DOUBLE NOT NULL DEFAULT 0,
    Dout DOUBLE NOT NULL DEFAULT 0,
    Angl DOUBLE NOT NULL DEFAULT 0,
    Drol DOUBLE NOT NULL DEFAULT 0,
    Nrol INT NOT NULL DEFAULT 0,
    Dnrol INT NOT NULL DEFAULT 0,
    gost_name INT NOT NULL DEFAULT 0,
    KEY bearnmarks_name (NameP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE bearntypes (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    ShortName VARCHAR(42) NOT NULL DEFAULT '',
    LongName VARCHAR(124) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Image LONGBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE bearserbasetogost (
    BaseSer INT NOT NULL DEFAULT 0,
    GostSer INT NOT NULL DEFAULT 0,
    GostType INT NOT NULL DEFAULT -1,
    KEY bearserbasetogost_series (GostType, BaseSer)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE beartypebasetogost (
    BaseType VARCHAR(6) NOT NULL PRIMARY KEY,
    GostType INT NOT NULL DEFAULT -1
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;

-- Acquisition parameter sets of the portable collectors: raw signal (Type 3) or envelope (Type 1), the
-- sampling frequency (Freq1, 2.56 x the range), the envelope's band-pass filter (Freq2), samples per
-- average, averages, window code and synchronous start. The server numbers new sets.
CREATE TABLE acquisitionsets (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(126) NOT NULL DEFAULT '',
    LongName VARCHAR(254) NOT NULL DEFAULT '',
    Type INT NOT NULL DEFAULT 3,
    Sync INT NOT NULL DEFAULT 0,
    Freq1 INT NOT NULL DEFAULT 2560,
    Freq2 INT NOT NULL DEFAULT 0,
    Length INT NOT NULL DEFAULT 4096,
    AvgNum INT NOT NULL DEFAULT 1,
    `window` INT NOT NULL DEFAULT 3,
    KEY acquisitionsets_type (Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Machine templates: a machine type with its scheme picture (Size bytes of Image, 0 without one) and its
-- measurement points (scheme_id the template's ID), whose IDs keep the template's order of points.
CREATE TABLE mechtemplates (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(238) NOT NULL DEFAULT '',
    Size INT UNSIGNED NOT NULL DEFAULT 0,
    Image MEDIUMBLOB NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE mechtemplatepoints (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    scheme_id INT UNSIGNED NOT NULL DEFAULT 0,
    TextID VARCHAR(30) NOT NULL DEFAULT '',
    Name VARCHAR(238) NOT NULL DEFAULT '',
    KEY mechtemplatepoints_scheme (scheme_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Machine node: the off-route, balancing and alignment reports of a machine (MechID its machinery ID), one
-- row per report: the report blob (size bytes of data), a photo as the bytes of a picture file (image_size
-- bytes of image, 0 without one), and report id and comment, which win over the blob's when not empty.
-- Older databases have the first 6 or 8 columns only.
CREATE TABLE offroutedata (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MechID INT UNSIGNED NOT NULL DEFAULT 0,
    Time DATETIME(3) NOT NULL,
    master VARCHAR(238) NOT NULL DEFAULT '',
    size INT UNSIGNED NOT NULL DEFAULT 0,
    data LONGBLOB NULL,
    image_size INT UNSIGNED NOT NULL DEFAULT 0,
    image LONGBLOB NULL,
    ShortName VARCHAR(62) NOT NULL DEFAULT '',
    LongName VARCHAR(62) NOT NULL DEFAULT '',
    KEY offroutedata_machine_time (MechID, Time)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE balancingdata LIKE offroutedata;
CREATE TABLE centeringdata LIKE offroutedata;

-- Thermography of a machine (mech_id its treetable row): zones with their scale, palette, limits and zone
-- tags; thermograms, each the camera file as imported (size bytes of image) with the values read from it;
-- at most one photo per thermogram (its ID the thermogram's) and the thermogram's markers. Keys come from
-- the server, so a deleted thermogram's ID is never handed out again; its photo and markers go with it.
CREATE TABLE termoconf (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    mech_id INT UNSIGNED NOT NULL DEFAULT 0,
    location VARCHAR(252) NOT NULL DEFAULT '',
    description VARCHAR(252) NOT NULL DEFAULT '',
    LoLo DOUBLE NOT NULL DEFAULT 0,
    Lo DOUBLE NOT NULL DEFAULT 0,
    Hi DOUBLE NOT NULL DEFAULT 0,
    HiHi DOUBLE NOT NULL DEFAULT 0,
    palette INT UNSIGNED NOT NULL DEFAULT 0,
    Tmin DOUBLE NOT NULL DEFAULT 0,
    Tmax DOUBLE NOT NULL DEFAULT 0,
    UseIsotermic INT UNSIGNED NOT NULL DEFAULT 0,
    IsotermColor INT UNSIGNED NOT NULL DEFAULT 0,
    IsoTmin DOUBLE NOT NULL DEFAULT 0,
    IsoTmax DOUBLE NOT NULL DEFAULT 0,
    UseDewpoint INT UNSIGNED NOT NULL DEFAULT 0,
    DewpointColor INT UNSIGNED NOT NULL DEFAULT 0,
    tmin_id INT UNSIGNED NOT NULL DEFAULT 0,
    tmax_id INT UNSIGNED NOT NULL DEFAULT 0,
    tmean_id INT UNSIGNED NOT NULL DEFAULT 0,
    KEY termoconf_mech (mech_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE termodata (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    conf_id INT UNSIGNED NOT NULL DEFAULT 0,
    device_id INT UNSIGNED NOT NULL DEFAULT 0,
    `date` DATETIME NULL,
    master VARCHAR(238) NOT NULL DEFAULT '',
    device VARCHAR(62) NOT NULL DEFAULT '',
    device_sn VARCHAR(62) NOT NULL DEFAULT '',
    comment VARCHAR(238) NOT NULL DEFAULT '',
    Tmin DOUBLE NOT NULL DEFAULT 0,
    Tmax DOUBLE NOT NULL DEFAULT 0,
    size INT UNSIGNED NOT NULL DEFAULT 0,
    image LONGBLOB NULL,
    emission DOUBLE NOT NULL DEFAULT 0,
    distance DOUBLE NOT NULL DEFAULT 0,
    humidity DOUBLE NOT NULL DEFAULT 0,
    temperature DOUBLE NOT NULL DEFAULT 0,
    Tmean DOUBLE NOT NULL DEFAULT 0,
    mech_id INT UNSIGNED NOT NULL DEFAULT 0,
    palette INT UNSIGNED NOT NULL DEFAULT 0,
    PTmin DOUBLE NOT NULL DEFAULT 0,
    PTmax DOUBLE NOT NULL DEFAULT 0,
    UseIsotermic INT UNSIGNED NOT NULL DEFAULT 0,
    IsotermColor INT UNSIGNED NOT NULL DEFAULT 0,
    IsoTmin DOUBLE NOT NULL DEFAULT 0,
    IsoTmax DOUBLE NOT NULL DEFAULT 0,
    UseDewpoint INT UNSIGNED NOT NULL DEFAULT 0,
    DewpointColor INT UNSIGNED NOT NULL DEFAULT 0,
    DX INT NOT NULL DEFAULT 0,
    DY INT NOT NULL DEFAULT 0,
    fname VARCHAR(238) NOT NULL DEFAULT '',
    KEY termodata_mech (mech_id, `date`),
    KEY termodata_conf (conf_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE termophoto (
    ID INT UNSIGNED NOT NULL PRIMARY KEY,
    size INT UNSIGNED NOT NULL DEFAULT 0,
    image LONGBLOB NULL,
    CONSTRAINT termophoto_data FOREIGN KEY (ID) REFERENCES termodata (ID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE termopoints (
    ID INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    data_id INT UNSIGNED NOT NULL DEFAULT 0,
    type INT UNSIGNED NOT NULL DEFAULT 0,
    name VARCHAR(6) NOT NULL DEFAULT '',
    x INT UNSIGNED NOT NULL DEFAULT 0,
    y INT UNSIGNED NOT NULL DEFAULT 0,
    w INT NOT NULL DEFAULT 0,
    h INT NOT NULL DEFAULT 0,
    emission DOUBLE NOT NULL DEFAULT 0,
    color INT UNSIGNED NOT NULL DEFAULT 0,
    comment VARCHAR(238) NOT NULL DEFAULT '',
    polygon BLOB NULL,
    CONSTRAINT termopoints_data FOREIGN KEY (data_id) REFERENCES termodata (ID) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
