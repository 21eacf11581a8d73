// Signal vectors: the one numeric container of the suite. A vData is a series of rows of one or more values
// over an owned argument X, which is either uniform (x0 + i*dx) or given value by value.
//
// The order of the virtual operations below is part of the interface: hosts and the chart library call
// them through the table of every deliverable that compiles these classes in.
#pragma once

#include <memory>
#include <vector>

// Abstract base of the family: the values, stored row by row, and the number of values per row.
class vDataArg
{
public:
    explicit vDataArg(unsigned columns = 1);
    vDataArg(std::vector<double>&& values, unsigned columns);
    vDataArg(const vDataArg&) = default;
    vDataArg(vDataArg&&) noexcept = default;

    virtual ~vDataArg();
    virtual unsigned GetColumns() const;
    virtual unsigned GetSize() const;
    virtual double GetStep() const;
    virtual double GetMin() const;
    virtual double GetMax() const;
    virtual int GetOrder() const;
    virtual int GetArgKind() const;
    // The row of the argument value nearest to x: mode < 0 the row at or below x, mode > 0 the row at or
    // above x, mode 0 the nearest row (half-way goes up); clamped to the first and last row, 0 when empty.
    // An unordered explicit argument ignores mode and takes the nearest value.
    virtual int FindIndex(double x, int mode) const = 0;
    virtual bool HasPointsIn(double a, double b) const = 0;
    virtual double GetValue(unsigned row, unsigned column = 0) const;
    virtual void SetValue(unsigned row, double v, unsigned column = 0) = 0;
    virtual std::vector<double>& GetVector();
    virtual const double* GetData() const;
    virtual double* GetData();
    virtual void Clear();
    virtual void AddRow(const double* row) = 0;
    virtual void Shift(const double* row) = 0;
    virtual void Rescale(double a, double b) = 0;
    virtual vDataArg* Clone() const = 0;
    virtual void UpdateLimits();

protected:
    vDataArg& operator=(const vDataArg&) = default;
    vDataArg& operator=(vDataArg&&) noexcept = default;

    std::vector<double> m_values;
    unsigned m_columns;
};

// Uniform argument: one column of generated values x0 + i*dx.
class vDataArgX0DX : public vDataArg
{
public:
    vDataArgX0DX(double dx, double x0, unsigned count);

    unsigned GetColumns() const override;
    double GetStep() const override;
    double GetMin() const override;
    double GetMax() const override;
    int GetOrder() const override;
    int GetArgKind() const override;
    int FindIndex(double x, int mode) const override;
    bool HasPointsIn(double a, double b) const override;
    void SetValue(unsigned row, double v, unsigned column = 0) override;
    void AddRow(const double* row) override;
    void Shift(const double* row) override;
    void Rescale(double a, double b) override;
    vDataArgX0DX* Clone() const override;

    double GetX0() const { return m_x0; }

private:
    void Regenerate(unsigned count);

    double m_x0;
    double m_dx;
};

// Explicit values with the limits and order of the first column kept as values arrive.
class vDataArgXPTR : public vDataArg
{
public:
    explicit vDataArgXPTR(unsigned columns = 1);
    vDataArgXPTR(std::vector<double>&& values, unsigned columns);
    vDataArgXPTR(const double* values, unsigned count, unsigned columns);
    vDataArgXPTR(const vDataArgXPTR&) = default;
    vDataArgXPTR(vDataArgXPTR&&) noexcept = default;

    double GetMin() const override;
    double GetMax() const override;
    int GetOrder() const override;
    int GetArgKind() const override;
    int FindIndex(double x, int mode) const override;
    bool HasPointsIn(double a, double b) const override;
    void SetValue(unsigned row, double v, unsigned column = 0) override;
    void Clear() override;
    void AddRow(const double* row) override;
    void Shift(const double* row) override;
    void Rescale(double a, double b) override;
    vDataArgXPTR* Clone() const override;
    void UpdateLimits() override;

protected:
    vDataArgXPTR& operator=(const vDataArgXPTR&) = default;
    vDataArgXPTR& operator=(vDataArgXPTR&&) noexcept = default;

    void SetEmptyLimits();
    void WidenLimits(double v);

    double m_min;
    double m_max;
    int m_order;
};

// The data series: Y values with their limits, over an owned argument X with one value per row.
class vData : public vDataArgXPTR
{
public:
    // An empty series of the given width over an empty explicit argument.
    explicit vData(unsigned columns = 1);
    vData(std::vector<double>&& x, std::vector<double>&& y, unsigned columns);
    vData(double dx, double x0, std::vector<double>&& y, unsigned columns);
    vData(double dx, double x0, const double* y, unsigned count, unsigned columns);
    vData(const double* x, const double* y, unsigned count, unsigned columns);
    vData(const vData& other);
    vData(vData&& other) noexcept;
    ~vData() override;

    vData& operator=(const vData& other);
    vData& operator=(vData&& other) noexcept;

    void Clear() override;
    vData* Clone() const override;

    // Appends one row of GetColumns() values to Y and its argument x to X (a uniform X appends its next grid
    // value instead). Requires an X.
    void Append(double x, const double* row);

    // Reserves room for n rows in Y and n values in X without changing either.
    void Reserve(unsigned n);

    // The argument; null only in a series whose X was moved away.
    vDataArg* GetX() { return m_x.get(); }
    const vDataArg* GetX() const { return m_x.get(); }

private:
    std::unique_ptr<vDataArg> m_x;
};
