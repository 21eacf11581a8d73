-- Demo plant: a small plant for trying the program.
INSERT INTO general (ShortName, LongName, Value) VALUES ('DBVersion', 'Database version', '1.0'),
    ('ReportPath', 'Report folder', './Report');
INSERT INTO trees (ShortName, LongName, TableName, HasState, Type) VALUES
    ('Plant', 'Plant equipment', 'treetable', 1, 0),
    ('Routes', 'Measurement routes', 'treetable', 0, 1),
    ('Stores', 'Spare parts store', 'treetable', 0, 0);
INSERT INTO nodetypes (IconID, TypeID, ParentID, ShortName, LongName, TableName, DllName) VALUES
    (0, 1, 0, 'Plant', 'Plant', '', ''),
    (0, 2, 1, 'Shop', 'Shop', '', ''),
    (0, 3, 2, 'Machine', 'Machine', 'machinery', 'RotorNode');
INSERT INTO devices (ShortName, LongName, Driver, Type) VALUES
    ('Collector', 'Route data collector', 'devm_rsk', 0),
    ('Balancer', 'Field balancer', 'devm_bal', 1),
    ('Camera', 'Thermal camera', 'devm_ir', 3);
