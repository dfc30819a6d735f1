#pragma once
// The class library's INI file, byte for byte: values are CP932 bytes kept
// exactly, sections and keys match without regard to the case of ASCII
// letters, and every line not written keeps its bytes and its line end.
// Each write of TIniFile goes to the file at once, TMemIniFile's when it is
// told to; reading a missing file gives the defaults. A read waits about a
// second for another program that holds the file locked; a file that is
// there but cannot be read gives the defaults too, and is never written
// over.
#include <memory>
#include <string>

class TIniFile {
public:
    explicit TIniFile(std::string path);
    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // The value through the platform's text-to-integer conversion; def when
    // the key is missing or its value is no integer.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // Throws EIniFileException naming the file when it cannot be written
    // (also when it is read-only, or there and unreadable), or when the
    // section, key or value would break the file's lines.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);

private:
    std::string path_;
};

// The same file held in memory: writes change only the memory, UpdateFile
// writes the whole file at once, through a new file renamed over the old
// one, so a failure leaves the old file as it was.
class TMemIniFile {
public:
    explicit TMemIniFile(std::string path);
    ~TMemIniFile();
    const std::string& FileName() const { return path_; }
    // The file is there but could not be read (held locked past the wait,
    // no permission): it reads as empty and UpdateFile refuses it.
    bool Unreadable() const;

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // Throws EIniFileException when the section, key or value would break
    // the file's lines.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // Throws EIniFileException naming the file when it cannot be written
    // (also when it is read-only or Unreadable).
    void UpdateFile();

private:
    struct Lines;
    std::string path_;
    std::unique_ptr<Lines> lines_;
};
