// The access level of the logged-in account, from the server's grants to CURRENT_USER().
#pragma once

class wxDb;

// 4 when the account is a server super user, 3 when it may delete in the connection's database, 2 when it
// may update there, else 1. A statement that fails leaves 1.
int ReadAccessLevel(wxDb& db);
