/* The floor a whole run of matrix_inversion is measured against: the same
 * dialogue as a plain C program would have it, with scanf("%f") for the
 * input, printf("%7.4g ") for the result, the Russian texts written as
 * UTF-8 bytes and the elimination in plain loops. It checks nothing and
 * waits for no key. Count its instructions and the program's on the same
 * input with bench/count_instructions.sh. */
#include <stdio.h>

#define MAX_ORDER 50

static float a[MAX_ORDER][2 * MAX_ORDER];

static void line_end(void)
{
    putchar('\n');
    fflush(stdout);
}

static int invert(int n, float *determinant)
{
    *determinant = 1.0f;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][n + j] = i == j ? 1.0f : 0.0f;
    for (int i = 0; i < n; ++i) {
        const float p = a[i][i];
        if (p == 0.0f || p != p)
            return 0;
        *determinant = (float)((double)*determinant * p);
        for (int c = i; c < 2 * n; ++c)
            a[i][c] = (float)((double)a[i][c] / p);
        for (int r = i + 1; r < n; ++r) {
            const float f = a[r][i];
            for (int c = 0; c < 2 * n; ++c)
                a[r][c] = (float)((double)a[r][c] - (double)f * a[i][c]);
        }
    }
    for (int k = n - 1; k > 0; --k)
        for (int r = k - 1; r >= 0; --r) {
            const float f = a[r][k];
            for (int c = 0; c < 2 * n; ++c)
                a[r][c] = (float)((double)a[r][c] - (double)a[k][c] * f);
        }
    return 1;
}

int main(void)
{
    int n = 0;
    fputs("Программа демонстрирует обращение матриц", stdout);
    line_end();
    fputs("Задайте размер матрицы: ", stdout);
    fflush(stdout);
    if (scanf("%d", &n) != 1 || n > MAX_ORDER)
        return 1;
    fputs("Вводите коэффициенты матрицы построчно через пробел", stdout);
    line_end();
    for (int i = 0; i < n; ++i) {
        printf("A[%d,j]= ", i + 1);
        for (int j = 0; j < n; ++j) {
            fflush(stdout);
            if (scanf("%f", &a[i][j]) != 1)
                return 1;
        }
    }
    float determinant;
    if (invert(n, &determinant)) {
        fputs("Обращенная матрица:", stdout);
        line_end();
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < 2 * n; ++j)
                printf("%7.4g ", a[i][j]);
            line_end();
        }
        printf("Определитель исходной матрицы: %.4g", determinant);
        line_end();
    } else {
        fputs("Исходная матрица вырожденная", stdout);
    }
    line_end();
    fputs("Нажмите любую клавишу", stdout);
    fflush(stdout);
    return 0;
}
