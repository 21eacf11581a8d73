// The temporary option file through which a client tool receives a password: readable by this user only,
// removed when its owner ends, so the password never stands on a command line.
#pragma once

#include <string>

class cClientOptionFile
{
public:
    // Writes a [client] group into a new file of the temporary folder ($TMPDIR, else /tmp); with an empty
    // password the group holds no password, so a socket login stays without one.
    explicit cClientOptionFile(const std::string& password);
    ~cClientOptionFile();
    cClientOptionFile(const cClientOptionFile&) = delete;
    cClientOptionFile& operator=(const cClientOptionFile&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const std::string& GetPath() const { return m_path; }
    // The option that must stand first on the tool's command line.
    std::string GetArgument() const { return "--defaults-extra-file=" + m_path; }

private:
    std::string m_path;
};

// A value as the client tools read it from an option file: in double quotes, with \\, \" and line ends
// escaped.
std::string QuoteOptionValue(const std::string& value);
