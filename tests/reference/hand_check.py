#!/usr/bin/env python3
# A second, hand-written emulation of the moment statistics in exact rational
# arithmetic (fractions), each rounding point of the program made explicit:
# X() to 64 bits, S() to single, D() to double. It shares nothing with the
# MPFR reference; reference_runs_test.cpp takes some expected digits from it.
# Run: python3 tests/reference/hand_check.py
from fractions import Fraction as F
from decimal import Decimal, getcontext
getcontext().prec = 60
def rnd(x, p, emin):  # round to p bits, ties even; emin = exponent of smallest normal (x = m*2^e, 1<=m<2)
    if x == 0: return F(0)
    s = -1 if x < 0 else 1; x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2)**e > x: e -= 1
    e = max(e, emin)
    q = x / F(2)**(e - p + 1)
    n = q.numerator // q.denominator; r = q - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    return s * n * F(2)**(e - p + 1)
S = lambda x: rnd(x, 24, -126)
D = lambda x: rnd(x, 53, -1022)
X = lambda x: rnd(x, 64, -16382)
def sqrtF(x):  # high precision decimal -> fraction
    return F(Decimal(x.numerator).sqrt() / Decimal(x.denominator).sqrt()) if x else F(0)
def powF(x, y):
    return F((Decimal(x.numerator)/Decimal(x.denominator)) ** (Decimal(y.numerator)/Decimal(y.denominator)))
def text(x):
    if x == 0: return "0"
    sign = "-" if x < 0 else ""; x = abs(x)
    e = 0
    while x >= 10**e: e += 1
    while x < F(10)**(e-1): e -= 1
    m = x / F(10)**(e-15)  # 15 digits before point
    n = m.numerator // m.denominator
    if m - n >= F(1,2): n += 1
    if n >= 10**15: n //= 10; e += 1
    ds = str(n).rstrip('0')
    if -3 <= e <= 15:
        if e <= 0: return sign + "0." + "0"*(-e) + ds
        if e >= len(ds): return sign + ds + "0"*(e-len(ds))
        return sign + ds[:e] + "." + ds[e:]
    return sign + ds[0] + ("." + ds[1:] if len(ds)>1 else "") + "E" + str(e-1)
def moments(xs):
    n = len(xs); c = xs[0]
    S1=S2=S3=S4=R1=R2=R3=R4=F(0)
    for x in xs:
        S1=S(X(x+S1)); S2=S(X(X(x*x)+S2)); S3=S(X(X(X(x*x)*x)+S3)); S4=S(X(X(X(X(x*x)*x)*x)+S4))
        d=S(X(x-c))
        R1=S(X(d+R1)); R2=S(X(X(d*d)+R2)); R3=S(X(X(X(d*d)*d)+R3)); R4=S(X(X(X(X(d*d)*d)*d)+R4))
    m1=S(X(S1/n)); t1=S(X(R1/n)); t2=S(X(R2/n)); t3=S(X(R3/n)); t4=S(X(R4/n))
    M2=S(X(t2-X(t1*t1)))
    M3=S(X(X(t3-X(X(3*t1)*t2)) + X(2*D(t1**3))))
    M4=S(X(X(X(t4-X(X(4*t1)*t3)) + X(X(X(6*t1)*t1)*t2)) - X(3*D(t1**4))))
    A=S(X(M3/D(powF(M2,F(3,2)))))
    E=D(X(X(M4/X(M2*M2))-3))
    sd=D(X(sqrtF(M2)))
    return dict(m1=text(m1),M2=text(M2),M3=text(M3),M4=text(M4),A=text(A),E=text(E),SD=text(sd))
print(moments([F(v) for v in (1,9,9,9,10)]))
print(moments([F(v) for v in (1,2,3)]))
# a temperature sample typed with one decimal
print(moments([S(F(v)/10) for v in (366,371,359,364,368)]))
